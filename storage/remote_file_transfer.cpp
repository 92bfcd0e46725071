/*
 * Copies a local file to a device path over the link. It opens the remote file, then sends the
 * content in pieces of at most kRemoteFilePiece bytes, each behind an Append code byte, and
 * finally closes the remote file. The result tells apart no usable local file, a refusal by the
 * device, and a complete send.
 */
#include "storage/remote_file_transfer.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "link/command_codes.h"

namespace vemo {

namespace {

namespace fs = std::filesystem;

// The local file's length, 0 for one that cannot be read as a file.
std::uintmax_t LocalLength(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        return 0;
    }
    const std::uintmax_t length = fs::file_size(path, error);
    return error ? 0 : length;
}

}  // namespace

FileTransfer SendFileToDevice(CXmit& link, const fs::path& localPath,
                              std::u16string_view devicePath) {
    const std::uintmax_t length = LocalLength(localPath);
    std::ifstream file;
    // An empty or unreadable file is never opened, so it returns NoFile without touching the
    // device.
    if (length > 0) {
        file.open(localPath, std::ios::binary);
    }
    if (!file.is_open()) {
        return FileTransfer::NoFile;
    }
    if (!link.OpenRemoteFile(devicePath)) {
        return FileTransfer::NotTaken;
    }
    bool accepted = false;
    // A single buffer is reused for every piece: byte 0 stays the Append code, and each piece is
    // read into the bytes after it.
    std::array<std::uint8_t, 1 + kRemoteFilePiece> append{remote_file::Append};
    for (std::uintmax_t offset = 0; offset < length; offset += kRemoteFilePiece) {
        const auto size =
            static_cast<std::size_t>(std::min<std::uintmax_t>(kRemoteFilePiece, length - offset));
        // A file that shrank while it was sent ends the transfer, as a refused piece does.
        if (!file.read(reinterpret_cast<char*>(append.data() + 1),
                       static_cast<std::streamsize>(size))) {
            accepted = false;
            break;
        }
        accepted = static_cast<bool>(
            link.Transact(command::RemoteFile, std::span(append).first(1 + size), timeouts::Short));
        if (!accepted) {
            break;
        }
    }
    const std::uint8_t close[] = {remote_file::Close};
    // Close is sent even after a failed piece, and its reply does not affect the result.
    link.Transact(command::RemoteFile, close, timeouts::Data);
    return accepted ? FileTransfer::Sent : FileTransfer::NotTaken;
}

}  // namespace vemo
