#include "window/file_buttons.h"

#include <string>

#include "storage/configuration_file.h"

namespace vemo {

namespace {

constexpr Milliseconds kResultMessage{2000};
constexpr int kFileErrorBeepHz = 440;
constexpr Milliseconds kFileErrorBeep{250};

}  // namespace

StorageFileKind ConfigurationFiles(std::uint8_t modelCode) {
    return {
        .extension = ConfigurationExtension(modelCode),
        .saveTitle = u"Save Configuration",
        .loadTitle = u"Load Configuration",
        .filterDescription = u"Config.",
        .saved = u"Saved",
        .writeError = u"Config. write Error",
        .loaded = u"Loaded",
        .readError = u"Config. read error",
    };
}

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
    if (!chosen || chosen->empty()) {
        return std::nullopt;
    }
    return chosen;
}

ReplaceQuestion AskBeforeReplacing(WindowPrompter& prompter) {
    return [&prompter](const std::filesystem::path& existing) {
        return prompter.AskYesNo(existing.filename().u16string() +
                                 u" already exists.\nDo you want to replace it?");
    };
}

void ReportFileResult(StatusSink& status, Beeper& beeper, const StorageFileKind& kind,
                      const FileResult& result) {
    std::u16string_view text;
    bool error = true;
    switch (result.outcome) {
        case FileOutcome::Saved:
            text = kind.saved;
            error = false;
            break;
        case FileOutcome::Loaded:
            text = kind.loaded;
            error = false;
            break;
        case FileOutcome::NotBuilt:
        case FileOutcome::WriteError:
            text = kind.writeError;
            break;
        case FileOutcome::Unreadable:
        case FileOutcome::TooLong:
        case FileOutcome::NotWhole:
            text = kind.readError;
            break;
        case FileOutcome::NotReplaced:
        case FileOutcome::WrongSignature:
            return;
    }
    if (error) {
        beeper.Beep(kFileErrorBeepHz, kFileErrorBeep);
    }
    status.ShowMessage({.fixedText = std::u16string(text)}, kResultMessage, false);
}

}  // namespace vemo
