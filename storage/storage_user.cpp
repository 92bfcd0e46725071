/*
 * Helpers shared by the file buttons: the folder the dialogs start in, the chosen file completed
 * with its extension and confirmed before it replaces anything, and the timed result line on the
 * status sink, with a warning beep before an error.
 */
#include "storage/storage_user.h"

#include <string>
#include <system_error>

#include "storage/complete_file_name.h"

namespace vemo {

namespace {

constexpr Milliseconds kResultMessage{2000};
constexpr int kFileErrorBeepHz = 440;
constexpr Milliseconds kFileErrorBeep{250};

}  // namespace

std::filesystem::path ConfigFolder(const std::filesystem::path& baseDirectory) {
    return baseDirectory / "config";
}

std::optional<std::filesystem::path> ChooseStorageFile(StorageUser& user,
                                                       const FileDialogRequest& request,
                                                       std::u16string_view extension) {
    const std::optional<std::filesystem::path> chosen = user.prompter.ChooseFile(request);
    // An empty path is treated as a cancel, so callers never receive an empty path.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    std::filesystem::path completed = CompleteFileName(*chosen, extension);
    std::error_code error;
    // Only a save whose extension was added asks here, because the dialog already asked about the
    // name as typed; an exists() error counts as no file, so no question is asked.
    if (request.save && completed != *chosen && std::filesystem::exists(completed, error) &&
        !user.prompter.AskYesNo(completed.filename().u16string() +
                                u" already exists.\nDo you want to replace it?")) {
        return std::nullopt;
    }
    return completed;
}

void ReportFileDone(StorageUser& user, std::u16string_view text) {
    user.status.ShowMessage({.fixedText = std::u16string(text)}, kResultMessage, false);
}

void ReportFileError(StorageUser& user, std::u16string_view text) {
    user.beeper.Beep(kFileErrorBeepHz, kFileErrorBeep);
    user.status.ShowMessage({.fixedText = std::u16string(text)}, kResultMessage, false);
}

}  // namespace vemo
