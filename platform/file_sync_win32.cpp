/*
 * Opens the existing file through a write-capable handle of its own, flushes it with
 * FlushFileBuffers and closes it. The flush's result is the answer.
 */
#include <windows.h>

#include "platform/file_sync.h"

namespace vemo {

bool SyncFileToDisk(const std::filesystem::path& path) {
    // FlushFileBuffers needs a handle that may write.
    const HANDLE file =
        ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const BOOL flushed = ::FlushFileBuffers(file);
    ::CloseHandle(file);
    return flushed != 0;
}

}  // namespace vemo
