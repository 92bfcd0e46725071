/*
 * Moves a module file to and from its device object through CXmit in kModuleChunk pieces.
 * WriteModule opens the object for writing, may send the length prefix, then writes the chunks,
 * and it closes the object only when every request succeeded. CompareModule opens the object for
 * reading and checks the prefix. It then reads and compares chunk by chunk until the first
 * difference. Both read the file through BinaryFile in step with the device traffic, so file
 * offset and object offset advance together. Both report progress after each chunk.
 */
#include "firmware/module_transfer.h"

#include <algorithm>
#include <array>
#include <limits>

#include "firmware/binary_file.h"
#include "link/command_codes.h"

namespace vemo {

namespace {

constexpr std::size_t kLengthPrefix = 4;

// Least significant byte first: 0x00012345 becomes 45 23 01 00, the layout CompareModule also
// decodes as the stored length.
std::array<std::uint8_t, kLengthPrefix> LittleEndian32(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// Reads `count` bytes of the open object into `destination`; how many of them came back, 0 when
// the read failed. A longer reply is cut.
std::size_t ReadChunk(CXmit& xmit, std::size_t count, std::span<std::uint8_t> destination) {
    const Reply read = xmit.ReadData(static_cast<std::uint16_t>(count));
    if (!read) {
        return 0;
    }
    // Callers here ask for at most kModuleChunk bytes into a kModuleChunk buffer, so the copy
    // stays inside it; any extra reply bytes are dropped.
    const std::size_t received = std::min(count, read.payload.size());
    std::copy_n(read.payload.begin(), received, destination.begin());
    return received;
}

// The progress bar takes int; module files that fit the length prefix may not fit it.
int ProgressValue(std::uint64_t value) {
    // A 3000000000-byte file is shown as 2147483647.
    return static_cast<int>(std::min<std::uint64_t>(value, std::numeric_limits<int>::max()));
}

}  // namespace

bool WriteModule(const std::filesystem::path& path, std::uint16_t moduleId, bool lengthPrefixed,
                 CXmit& xmit, StatusSink& status) {
    BinaryFile file;
    // The size limit keeps the cast for the prefix lossless, and it applies even when no prefix is
    // sent.
    if (!file.Open(path) || file.Size() > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    const std::uint64_t length = file.Size();
    // By short-circuit, an object that does not open gets no prefix, and the loop below never
    // runs.
    bool outcome =
        xmit.OpenObjectForWriting(moduleId) &&
        (!lengthPrefixed || xmit.WriteData(LittleEndian32(static_cast<std::uint32_t>(length))));
    std::array<std::uint8_t, kModuleChunk> chunk;
    for (std::uint64_t offset = 0; offset < length && outcome; offset += kModuleChunk) {
        const std::size_t expected =
            static_cast<std::size_t>(std::min<std::uint64_t>(kModuleChunk, length - offset));
        const std::size_t count = file.Read(std::span(chunk).first(expected));
        // A file that shrank since it was checked must not be sent cut short.
        outcome = count == expected && xmit.WriteData(std::span(chunk).first(count));
        // The offset shown is the start of the chunk just handled, so the last report stays below
        // the length.
        status.ShowProgress(ProgressValue(length), ProgressValue(offset));
    }
    // CloseObject is reached only when outcome is still true.
    return outcome && xmit.CloseObject(timeouts::Data);
}

ModuleComparison CompareModule(std::uint16_t moduleId, const std::filesystem::path& path,
                               bool lengthPrefixed, CXmit& xmit, StatusSink& status) {
    using Outcome = ModuleComparison::Outcome;
    BinaryFile file;
    if (!file.Open(path)) {
        return {.outcome = Outcome::FileUnreadable};
    }
    const std::uint64_t length = file.Size();
    if (!xmit.OpenObjectForReading(moduleId)) {
        return {.outcome = Outcome::ObjectRefused, .fileSize = length};
    }
    std::array<std::uint8_t, kModuleChunk> readBack{};
    if (lengthPrefixed) {
        const auto expected = LittleEndian32(static_cast<std::uint32_t>(length));
        // A short prefix read leaves storedLength empty. A full one that differs is decoded
        // little-endian, so bytes 10 27 00 00 report 10000.
        if (ReadChunk(xmit, kLengthPrefix, readBack) != kLengthPrefix) {
            return {.outcome = Outcome::LengthDiffers, .fileSize = length};
        }
        if (!std::equal(expected.begin(), expected.end(), readBack.begin())) {
            return {.outcome = Outcome::LengthDiffers,
                    .fileSize = length,
                    .storedLength = static_cast<std::uint32_t>(
                        readBack[0] | readBack[1] << 8 | readBack[2] << 16 |
                        static_cast<std::uint32_t>(readBack[3]) << 24)};
        }
    }
    ModuleComparison comparison{.fileSize = length};
    std::array<std::uint8_t, kModuleChunk> fromFile;
    // Matches() is checked before each chunk, so the first difference or file error ends the loop.
    for (std::uint64_t offset = 0; offset < length && comparison.Matches();
         offset += kModuleChunk) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(kModuleChunk, length - offset));
        // The device chunk is read before the file chunk, so a failing file read still consumes
        // one device read.
        const std::size_t received = ReadChunk(xmit, count, readBack);
        if (file.Read(std::span(fromFile).first(count)) != count) {
            comparison.outcome = Outcome::FileUnreadable;
        } else if (const auto [inFile, onDevice] = std::mismatch(
                       fromFile.begin(), fromFile.begin() + static_cast<std::ptrdiff_t>(received),
                       readBack.begin());
                   inFile != fromFile.begin() + static_cast<std::ptrdiff_t>(count)) {
            comparison.outcome = Outcome::Differing;
            comparison.offset = offset + static_cast<std::uint64_t>(inFile - fromFile.begin());
        }
        status.ShowProgress(ProgressValue(length), ProgressValue(offset));
    }
    status.ShowMessage({}, Milliseconds(1), false);  // clears the line
    // The object is closed whatever the loop found, unlike the early prefix returns above.
    xmit.CloseObject(timeouts::Data);
    return comparison;
}

bool VerifyModule(std::uint16_t moduleId, const std::filesystem::path& path, bool lengthPrefixed,
                  CXmit& xmit, StatusSink& status) {
    return CompareModule(moduleId, path, lengthPrefixed, xmit, status).Matches();
}

}  // namespace vemo
