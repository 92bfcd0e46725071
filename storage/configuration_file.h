#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "params/block_fields.h"
#include "storage/storage_file.h"

namespace vemo {

// A configuration file is the connected model's parameter block exactly as the device gets
// it, nothing more. Files beyond this size are not read.
inline constexpr std::size_t kConfigurationBufferSize = 4100;

// ".koralin" for model 0x82, ".tmc" for every other model.
std::u16string_view ConfigurationExtension(std::uint8_t modelCode);

// Where configuration and IQ files are kept unless the user says otherwise: the window's file
// dialogs open there, vemo keeps its backups below it. It need not exist.
std::filesystem::path ConfigFolder(const std::filesystem::path& baseDirectory);

// The block of `buildBlock` (asked only once the file could be created; empty when it could not
// be built) into `chosen` completed with the model's extension.
FileResult SaveConfiguration(const std::filesystem::path& chosen, std::uint8_t modelCode,
                             const std::function<std::vector<std::uint8_t>()>& buildBlock,
                             const ReplaceQuestion& mayReplace);

// The file `chosen` completed with the model's extension, handed to `parseBlock` only when it
// holds the model's whole block layout; `parseBlock` takes it as a block from the device is
// taken. A model 0x78 block without its signature is let through for the parse to refuse
// (WrongSignature) in its own words.
FileResult LoadConfiguration(
    const std::filesystem::path& chosen, std::uint8_t modelCode,
    const std::function<BlockOutcome(std::span<const std::uint8_t>)>& parseBlock);

}  // namespace vemo
