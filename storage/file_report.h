#pragma once

#include <cstdint>
#include <string_view>

#include "platform/beeper.h"
#include "session/status_sink.h"
#include "storage/iq_calibration_file.h"
#include "storage/storage_file.h"

namespace vemo {

// One kind of file behind the manufacturer's buttons, as both front ends speak of it: the dialog's
// titles and filter, and the result lines. All fixed English texts.
struct StorageFileKind {
    std::u16string_view extension;
    std::u16string_view saveTitle;
    std::u16string_view loadTitle;
    std::u16string_view filterDescription;
    std::u16string_view saved;
    std::u16string_view writeError;
    std::u16string_view loaded;
    std::u16string_view readError;
};

// SAVE and LOAD: the connected model's configuration files.
StorageFileKind ConfigurationFiles(std::uint8_t modelCode);

// "-> TO FILE" and "<- FROM FILE".
inline constexpr StorageFileKind kIqCalibrationFiles{
    .extension = kIqCalibrationExtension,
    .saveTitle = u"Save IQ Calibration",
    .loadTitle = u"Load IQ Calibration",
    .filterDescription = u"IQ-Table.",
    .saved = u"Saved from module",
    .writeError = u"IQ Calibration write Error",
    .loaded = u"Loaded to module",
    .readError = u"IQ Calibration read error",
};

// The result line: 2 s, without waiting; an error comes after the 440 Hz warning beep. A kept
// file says nothing, nor does a block the parse refused: the parse has told the user why.
void ReportFileResult(StatusSink& status, Beeper& beeper, const StorageFileKind& kind,
                      const FileResult& result);

}  // namespace vemo
