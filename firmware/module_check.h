#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

#include "firmware/firmware_context.h"
#include "firmware/firmware_problem.h"
#include "firmware/module_table.h"

namespace vemo {

// A module's identification and version are read back into this many bytes at most.
inline constexpr std::size_t kModuleReadBackSize = 512;

// Whether the entry's identification and version bytes lie inside the read-back buffer. An
// entry that reaches outside it is a package error: its bytes could never be read. Without
// identification bytes the identification offset does not matter.
bool ReadBackFits(const ModuleEntry& entry);

// How many bytes the read-back asks for: one past the later of the identification's end and the
// version byte.
std::uint16_t ReadBackCount(const ModuleEntry& entry);

// Marks the entry for writing when the bytes the device sent show a different identification
// or an older version, or when the device did not send the bytes the entry looks at. Notes the
// device's version byte when its identification matched.
void MarkFromReadBack(ModuleEntry& entry, std::span<const std::uint8_t> received);

// A model 0x78 package as LoadModuleTable found it.
struct ModulePackage {
    std::filesystem::path folder{};  // where "firmware.cfg" and the module files lie
    ModuleTable table{};  // the usable entries, in file order, marked from their read-backs
    FirmwareProblem problem = FirmwareProblem::None;  // the first one found
};

// Reads the model 0x78 package: "extension.bin" must hold the digest of "firmware.cfg" and
// each module file, beside "firmware.cfg", the digest on its line, unless DigestCheckOverride
// is set. Each usable entry is read back from its device object, in table order, and marked for
// writing as MarkFromReadBack says; an entry whose file or offsets are wrong is left out of the
// table. Any package problem beeps and shows "Configuration Error" once, at the end, for 3 s.
ModulePackage LoadModuleTable(const std::filesystem::path& configurationPath,
                              const std::filesystem::path& digestPath, FirmwareContext& context);

// LoadModuleTable on the package of the connected device's hardware version.
ModulePackage LoadDevicePackage(FirmwareContext& context);

// The package of the connected device's hardware version with its files checked as
// LoadDevicePackage checks them, but nothing read back: no entry is marked.
ModulePackage ReadDevicePackage(FirmwareContext& context);

}  // namespace vemo
