#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_sync.h"

namespace vemo {

bool SyncFileToDisk(const std::filesystem::path& path) {
    // fsync flushes the file, not the descriptor, so a descriptor of its own will do.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    int synced = 0;
    do {
        synced = ::fsync(descriptor);
    } while (synced != 0 && errno == EINTR);
    ::close(descriptor);
    return synced == 0;
}

}  // namespace vemo
