/*
 * Saves and loads a model's parameter block as a file carrying the model's extension, through the
 * shared storage-file helpers. Loading first runs a throwaway parse on the read bytes, so the
 * caller's parse only sees files holding the model's whole layout. The caller's parse outcome is
 * then mapped onto a file outcome for reporting.
 */
#include "storage/configuration_file.h"

#include "link/device_model.h"
#include "params/parameter_block.h"

namespace vemo {

namespace {

// Whether loaded bytes may go to the parse: the whole layout of the model, so no field is
// left to chance.
bool IsWholeConfiguration(std::uint8_t modelCode, std::span<const std::uint8_t> bytes) {
    // The parse fills these scratch values only so its outcome can be checked for Truncated; they
    // are discarded afterwards.
    ParameterSet set;
    BlockImage image;
    return ParseParameterBlock(modelCode, bytes, set, image) != BlockOutcome::Truncated;
}

}  // namespace

std::u16string_view ConfigurationExtension(std::uint8_t modelCode) {
    return ProfileOf(modelCode).configurationExtension;
}

std::filesystem::path ConfigFolder(const std::filesystem::path& baseDirectory) {
    return baseDirectory / "config";
}

FileResult SaveConfiguration(const std::filesystem::path& chosen, std::uint8_t modelCode,
                             const std::function<std::vector<std::uint8_t>()>& buildBlock,
                             const ReplaceQuestion& mayReplace) {
    return SaveStorageFile(chosen, ConfigurationExtension(modelCode), buildBlock, mayReplace);
}

FileResult LoadConfiguration(
    const std::filesystem::path& chosen, std::uint8_t modelCode,
    const std::function<BlockOutcome(std::span<const std::uint8_t>)>& parseBlock) {
    StorageFileContents file =
        ReadStorageFile(chosen, ConfigurationExtension(modelCode), kConfigurationBufferSize);
    if (file.result.outcome != FileOutcome::Loaded) {
        return file.result;
    }
    if (!IsWholeConfiguration(modelCode, file.bytes)) {
        file.result.outcome = FileOutcome::NotWhole;
        return file.result;
    }
    // A signature failure becomes WrongSignature, which ReportFileResult leaves silent. A
    // truncated or unreceived block counts as NotWhole.
    switch (parseBlock(file.bytes)) {
        case BlockOutcome::Complete:
            break;
        case BlockOutcome::BadSignature:
            file.result.outcome = FileOutcome::WrongSignature;
            break;
        case BlockOutcome::Truncated:
        case BlockOutcome::NotReceived:
            file.result.outcome = FileOutcome::NotWhole;
            break;
    }
    return file.result;
}

}  // namespace vemo
