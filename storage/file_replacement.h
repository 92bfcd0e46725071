#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace vemo {

// Writes a file's new content beside it and puts it in place only once all of it is written
// and on the disk, so a failure half-way (full disk, removed stick, power cut) leaves the old
// file as it was. A symbolic link stays and its target gets the content.
class FileReplacement {
public:
    // Creates the temporary file in the folder of the file the target names, following
    // symbolic links. IsOpen() tells whether that worked; a target that is a folder or
    // write-protected, or a chain of links that ends nowhere, is not replaced.
    explicit FileReplacement(const std::filesystem::path& target);
    // Removes the temporary file unless Commit() put it in place.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool IsOpen() const { return file_.is_open(); }
    bool Write(std::span<const std::uint8_t> bytes);
    // Closes the temporary file, flushes it to the disk and renames it over the target. False
    // when anything written failed, the flush or the rename did; the target is then unchanged.
    bool Commit();

private:
    std::filesystem::path target_;  // the file itself, behind any links
    std::filesystem::path temporary_;
    std::ofstream file_;
    bool failed_ = false;
    bool committed_ = false;
};

}  // namespace vemo
