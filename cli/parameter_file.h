#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/parameter_values.h"
#include "storage/storage_file.h"

namespace vemo {

// Configuration files as the window keeps them: the model's parameter block, nothing more. A
// name is completed with the model's extension, as the window's file dialogs complete a typed
// name; each result carries the name as completed.

// The model a file's extension names: ".koralin" 0x82, ".tmc" 0x78, in any letter case.
std::optional<std::uint8_t> ModelOfFileName(const std::filesystem::path& path);

// The command line named the file, so replacing it is what was asked for.
bool ReplaceNamedFile(const std::filesystem::path& existing);

// The block the window builds from these values, with the corrections of every build made in
// `values`; empty when it does not fit in a block.
std::vector<std::uint8_t> BuildBlockOf(ParameterValues& values);

// Decodes a file of `values.model` into `values`.
FileResult ReadParameterFile(const std::filesystem::path& path, ParameterValues& values);

// Builds the block, with the corrections of every build made in `values`, and replaces the
// file with it; an old file stays whole when the write fails.
FileResult WriteParameterFile(const std::filesystem::path& path, ParameterValues& values);

// What went wrong with a parameter file of `model`, for the user; empty when nothing did.
std::string ParameterFileProblem(const FileResult& result, std::uint8_t model);

}  // namespace vemo
