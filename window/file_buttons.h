#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "storage/file_report.h"
#include "storage/storage_file.h"
#include "window/window_prompter.h"

namespace vemo {

enum class FileDirection { Save, Load };

// The modal file dialog of a button, opening in the config folder; the path chosen, or nothing
// when the user cancelled.
std::optional<std::filesystem::path> ChooseStorageFile(WindowPrompter& prompter,
                                                       const StorageFileKind& kind,
                                                       FileDirection direction,
                                                       const std::filesystem::path& baseDirectory);

// The Save dialog asks before replacing the name as typed; a file that the added extension leads
// to is put to the user here, and No keeps it.
ReplaceQuestion AskBeforeReplacing(WindowPrompter& prompter);

}  // namespace vemo
