#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "storage/iq_table.h"
#include "storage/storage_file.h"

namespace vemo {

inline constexpr std::u16string_view kIqCalibrationExtension = u".iqc";
// An ".iqc" file holds at most 1 + 6 x 100 bytes; larger files are not read.
inline constexpr std::size_t kIqFileBufferSize = 1028;

// `table` as it is held into `chosen` completed with ".iqc".
FileResult SaveIqCalibration(const std::filesystem::path& chosen, const IqTable& table,
                             const ReplaceQuestion& mayReplace);

// The table of the file `chosen` completed with ".iqc" into `table`. A file that is empty,
// says more than 100 rows or is shorter than its count says is NotWhole, and `table` is kept.
FileResult LoadIqCalibration(const std::filesystem::path& chosen, IqTable& table);

}  // namespace vemo
