/*
 * Backs the panel's file buttons. ChooseStorageFile fills a file dialog opened on the config
 * folder with the kind's title and extension filter. AskBeforeReplacing builds the question asked
 * before a file is overwritten.
 */
#include "window/file_buttons.h"

#include <string>

#include "session/utf8.h"
#include "storage/configuration_file.h"

namespace vemo {

std::optional<std::filesystem::path> ChooseStorageFile(WindowPrompter& prompter,
                                                       const StorageFileKind& kind,
                                                       FileDirection direction,
                                                       const std::filesystem::path& baseDirectory) {
    const bool save = direction == FileDirection::Save;
    const std::optional<std::filesystem::path> chosen = prompter.ChooseFile({
        .save = save,
        .title = std::u16string(save ? kind.saveTitle : kind.loadTitle),
        .filterDescription = std::u16string(kind.filterDescription),
        .filterPattern = u"*" + std::u16string(kind.extension),
        .folder = ConfigFolder(baseDirectory),
    });
    // An empty path is treated like a cancelled dialog.
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen;
}

ReplaceQuestion AskBeforeReplacing(WindowPrompter& prompter) {
    // The returned question holds the prompter by reference, so the prompter must outlive it. A
    // file name that cannot be turned into text is shown as "?".
    return [&prompter](const std::filesystem::path& existing) {
        return prompter.AskYesNo(PathText(existing.filename()).value_or(u"?") +
                                 u" already exists.\nDo you want to replace it?");
    };
}

}  // namespace vemo
