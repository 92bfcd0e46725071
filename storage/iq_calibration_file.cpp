/*
 * Saves and loads an IQ calibration table as ".iqc" files. The shared storage-file helpers do the
 * file work, and the IQ codec converts between the table and the file's bytes.
 */
#include "storage/iq_calibration_file.h"

#include <optional>

#include "storage/iq_codec.h"

namespace vemo {

FileResult SaveIqCalibration(const std::filesystem::path& chosen, const IqTable& table,
                             const ReplaceQuestion& mayReplace) {
    return SaveStorageFile(
        chosen, kIqCalibrationExtension, [&table] { return EncodeIqFile(table); }, mayReplace);
}

FileResult LoadIqCalibration(const std::filesystem::path& chosen, IqTable& table) {
    StorageFileContents file = ReadStorageFile(chosen, kIqCalibrationExtension, kIqFileBufferSize);
    if (file.result.outcome != FileOutcome::Loaded) {
        return file.result;
    }
    // Decoding goes into a separate table, so a file that fails to decode leaves the caller's
    // table untouched.
    const std::optional<IqTable> loaded = DecodeIqFile(file.bytes);
    if (!loaded) {
        file.result.outcome = FileOutcome::NotWhole;
        return file.result;
    }
    table = *loaded;
    return file.result;
}

}  // namespace vemo
