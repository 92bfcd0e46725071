/*
 * Turns a file operation's outcome into a two-second status line in the wording of the file kind.
 * A 440 Hz, 250 ms beep comes before an error. Configuration texts carry the connected model's
 * extension.
 */
#include "storage/file_report.h"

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
        // Returning here skips both the beep and the message.
        case FileOutcome::NotReplaced:
        case FileOutcome::WrongSignature:
            return;
    }
    // Only Saved and Loaded clear `error`. For example, TooLong shows the kind's readError after
    // the beep.
    if (error) {
        beeper.Beep(kFileErrorBeepHz, kFileErrorBeep);
    }
    status.ShowMessage({.fixedText = std::u16string(text)}, kResultMessage, false);
}

}  // namespace vemo
