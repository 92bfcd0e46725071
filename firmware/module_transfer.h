#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "link/cxmit.h"
#include "session/status_sink.h"

namespace vemo {

// Module data goes out and comes back in pieces of this many bytes.
inline constexpr std::size_t kModuleChunk = 200;

// Writes a module file into its device object: open for writing, the 32-bit little-endian
// length first when `lengthPrefixed`, the data in 200-byte writes, close. Stops at the first
// request not accepted, without the close: the close makes the device take the module, and a
// module cut short must not replace the one it runs. True when the device accepted every
// request. False without sending anything when the file cannot be opened or is too large for
// the length prefix.
bool WriteModule(const std::filesystem::path& path, std::uint16_t moduleId, bool lengthPrefixed,
                 CXmit& xmit, StatusSink& status);

// How a module's device object compared with its file.
struct ModuleComparison {
    enum class Outcome {
        Matching,
        Differing,       // at `offset`: a byte differs, or the device did not send it
        LengthDiffers,   // the stored length is `storedLength`, or could not be read
        FileUnreadable,  // the file cannot be opened or read
        ObjectRefused,   // the device did not open the object for reading
    };
    Outcome outcome = Outcome::Matching;
    std::uint64_t offset = 0;    // within the file
    std::uint64_t fileSize = 0;  // once the file opened
    std::optional<std::uint32_t> storedLength{};

    bool Matches() const { return outcome == Outcome::Matching; }
};

// Reads the object back in 200-byte reads and compares it with the file, up to the first
// difference. A failed or short read is a difference where the missing bytes begin. A stored
// length that differs ends the check at once, without the close.
ModuleComparison CompareModule(std::uint16_t moduleId, const std::filesystem::path& path,
                               bool lengthPrefixed, CXmit& xmit, StatusSink& status);

// CompareModule, as the upgrade run asks it: true when every byte matched.
bool VerifyModule(std::uint16_t moduleId, const std::filesystem::path& path, bool lengthPrefixed,
                  CXmit& xmit, StatusSink& status);

}  // namespace vemo
