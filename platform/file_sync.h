#pragma once

#include <filesystem>

namespace vemo {

// Makes the system write what is cached of the file at `path` to the disk and waits until it
// has, so a file renamed into place afterwards is whole even after a power cut. False when the
// file could not be opened or the system reports the write failed.
bool SyncFileToDisk(const std::filesystem::path& path);

}  // namespace vemo
