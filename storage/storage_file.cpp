/*
 * Saves and reads the configuration and IQ calibration files named by a chosen path completed with
 * an extension. A save completes the name, asks before replacing a file that only the completed
 * name reaches, opens a FileReplacement, then builds the content, writes it and commits it. A read
 * maps the status from ReadWholeFile onto FileOutcome.
 */
#include "storage/storage_file.h"

#include <system_error>

#include "storage/complete_file_name.h"
#include "storage/file_replacement.h"
#include "storage/read_whole_file.h"

namespace vemo {

FileResult SaveStorageFile(const std::filesystem::path& chosen, std::u16string_view extension,
                           const std::function<std::vector<std::uint8_t>()>& content,
                           const ReplaceQuestion& mayReplace) {
    // Starts as WriteError, so every return after the replace check that does not set an outcome
    // reports a file that could not be created or written.
    FileResult result{FileOutcome::WriteError, CompleteFileName(chosen, extension)};
    std::error_code error;
    // Asks only when the extension was added, since a name equal to chosen was already confirmed
    // by whoever gave it; an exists() failure sets error, returns false and asks nothing.
    if (result.path != chosen && std::filesystem::exists(result.path, error) &&
        !mayReplace(result.path)) {
        result.outcome = FileOutcome::NotReplaced;
        return result;
    }
    FileReplacement file(result.path);
    if (!file.IsOpen()) {
        return result;
    }
    // Built only after the file opened, so a failed create never runs the content builder.
    const std::vector<std::uint8_t> bytes = content();
    if (bytes.empty()) {
        result.outcome = FileOutcome::NotBuilt;
    } else if (file.Write(bytes) && file.Commit()) {
        result.outcome = FileOutcome::Saved;
    }
    return result;
}

StorageFileContents ReadStorageFile(const std::filesystem::path& chosen,
                                    std::u16string_view extension, std::size_t capacity) {
    StorageFileContents contents;
    contents.result.path = CompleteFileName(chosen, extension);
    FileContents file = ReadWholeFile(contents.result.path, capacity);
    switch (file.status) {
        case FileReadStatus::Read:
            contents.result.outcome = FileOutcome::Loaded;
            contents.bytes = std::move(file.bytes);
            break;
        case FileReadStatus::TooLong:
            contents.result.outcome = FileOutcome::TooLong;
            break;
        case FileReadStatus::NotOpened:
            contents.result.outcome = FileOutcome::Unreadable;
            break;
    }
    return contents;
}

}  // namespace vemo
