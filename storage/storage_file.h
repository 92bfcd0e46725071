#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace vemo {

// How a configuration or IQ calibration file operation ended.
enum class FileOutcome {
    Saved,
    Loaded,
    NotReplaced,     // the completed name is an existing file the caller kept: nothing written
    NotBuilt,        // there was no whole content to write: no file was touched
    WriteError,      // not created or not written whole; a file already there is as it was
    Unreadable,      // missing, not a regular file, or not readable
    TooLong,         // larger than any file of its kind: nothing was taken
    NotWhole,        // less than its layout or its own count says, or more rows than a table has
    WrongSignature,  // a signed block without its signature, which the parse refused
};

// What a file operation did, and to which file: the name as given, its extension completed.
struct FileResult {
    FileOutcome outcome = FileOutcome::Unreadable;
    std::filesystem::path path;

    bool operator==(const FileResult&) const = default;
};

// Asked before a save writes over a file that only the completed name names: whoever gave the
// name never saw that file. True to replace it.
using ReplaceQuestion = std::function<bool(const std::filesystem::path& existing)>;

// `chosen` completed with `extension`, with the whole of what `content` gives put in place of
// the file there. `content` is asked only once the file could be created; nothing (an empty
// content) is NotBuilt.
FileResult SaveStorageFile(const std::filesystem::path& chosen, std::u16string_view extension,
                           const std::function<std::vector<std::uint8_t>()>& content,
                           const ReplaceQuestion& mayReplace);

struct StorageFileContents {
    FileResult result;  // Loaded once the whole file is read
    std::vector<std::uint8_t> bytes;
};

// The whole file `chosen` completed with `extension` names, of at most `capacity` bytes.
StorageFileContents ReadStorageFile(const std::filesystem::path& chosen,
                                    std::u16string_view extension, std::size_t capacity);

}  // namespace vemo
