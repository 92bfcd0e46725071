#include "storage/file_replacement.h"

#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#include "platform/file_sync.h"

namespace vemo {

namespace {

namespace fs = std::filesystem;

// The file a chain of symbolic links ends at (which need not exist yet), so the link is kept
// and the file it names is replaced. Empty for a chain that loops or cannot be read. The
// limit is the one POSIX systems put on a path's links.
fs::path FileBehindLinks(fs::path path) {
    constexpr int kMostLinks = 40;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        std::error_code error;
        const fs::file_status status = fs::symlink_status(path, error);
        if (!fs::is_symlink(status)) {
            // A file not there yet is one to create; a path that cannot be looked at is none.
            return status.type() == fs::file_type::none ? fs::path() : path;
        }
        const fs::path named = fs::read_symlink(path, error);
        if (error) {
            return {};
        }
        path = named.is_absolute() ? named : path.parent_path() / named;
    }
    return {};
}

// A replaced file keeps its own protection: writing over a read-only file fails as it would
// without the detour through a temporary file.
bool MayReplace(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    if (!fs::exists(status)) {
        return true;
    }
    return fs::is_regular_file(status) &&
           (status.permissions() & fs::perms::owner_write) != fs::perms::none;
}

// ".vemo-<random>.tmp" in the target's folder, naming no file yet. Short whatever the target's
// name, so a name at the system's length limit can still be replaced; random, so two programs
// saving into one folder at the same time (backups of two devices) never share one.
fs::path FreeTemporaryName(const fs::path& target) {
    constexpr int kAttempts = 100;
    std::random_device random;
    for (int n = 0; n < kAttempts; ++n) {
        char name[24];
        std::snprintf(name, sizeof name, ".vemo-%08x.tmp", static_cast<unsigned>(random()));
        const fs::path candidate = target.parent_path() / name;
        std::error_code error;
        if (fs::symlink_status(candidate, error).type() == fs::file_type::not_found) {
            return candidate;
        }
    }
    return {};
}

}  // namespace

FileReplacement::FileReplacement(const fs::path& target) : target_(FileBehindLinks(target)) {
    if (target_.empty() || !MayReplace(target_)) {
        return;
    }
    temporary_ = FreeTemporaryName(target_);
    if (temporary_.empty()) {
        return;
    }
    file_.open(temporary_, std::ios::binary | std::ios::trunc);
}

FileReplacement::~FileReplacement() {
    if (committed_ || temporary_.empty()) {
        return;
    }
    if (file_.is_open()) {
        file_.close();
    }
    std::error_code error;
    fs::remove(temporary_, error);
}

bool FileReplacement::Write(std::span<const std::uint8_t> bytes) {
    if (!file_.is_open() || failed_) {
        return false;
    }
    file_.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    failed_ = !file_;
    return !failed_;
}

bool FileReplacement::Commit() {
    if (!file_.is_open() || failed_) {
        return false;
    }
    file_.close();
    if (file_.fail() || !SyncFileToDisk(temporary_)) {
        failed_ = true;
        return false;
    }
    std::error_code error;
    const fs::file_status old = fs::status(target_, error);
    if (fs::exists(old)) {
        fs::permissions(temporary_, old.permissions(), error);  // best effort
    }
    fs::rename(temporary_, target_, error);
    if (error) {
        failed_ = true;
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace vemo
