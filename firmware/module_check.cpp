#include "firmware/module_check.h"

#include <algorithm>
#include <optional>
#include <string>

#include "firmware/binary_file.h"
#include "firmware/file_digest.h"
#include "firmware/package_folders.h"
#include "link/command_codes.h"

namespace vemo {

namespace {

// Only the start of the package's text files matters: the table ends after five lines.
constexpr std::size_t kMaxPackageText = 1 << 20;

constexpr int kPackageErrorBeepHz = 880;
constexpr Milliseconds kPackageErrorBeep{500};
constexpr Milliseconds kPackageErrorShown{3000};

// The entries of "firmware.cfg" when it matches "extension.bin", or the problem that keeps
// the whole table out.
ModulePackage ReadCheckedTable(const std::filesystem::path& configurationPath,
                               const std::filesystem::path& digestPath, const SessionFlags& flags) {
    const std::optional<std::string> digestText = ReadFileStart(digestPath, kMaxPackageText);
    if (!digestText) {
        return {.problem = FirmwareProblem::DigestFileUnreadable};
    }
    const std::optional<std::string> table = ReadFileStart(configurationPath, kMaxPackageText);
    if (!table) {
        return {.problem = FirmwareProblem::TableUnreadable};
    }
    if (!flags.DigestCheckOverride &&
        ParseDigestLine(*digestText) != FileDigest(configurationPath)) {
        return {.problem = FirmwareProblem::TableDigestMismatch};
    }
    return {.table = ParseModuleTable(*table)};
}

// Why an entry cannot be used, if it cannot. A rejected entry leaves the table, so not even a
// reload request can write it.
FirmwareProblem EntryProblem(const ModuleEntry& entry, const std::filesystem::path& folder,
                             const SessionFlags& flags) {
    // Whatever the digests say: a package never makes the tool read files from elsewhere.
    if (!StaysInPackage(entry.fileName)) {
        return FirmwareProblem::ModuleFileOutsidePackage;
    }
    if (!flags.DigestCheckOverride) {
        const std::string digest = FileDigest(PackageFile(folder, entry.fileName));
        if (digest.empty()) {
            return FirmwareProblem::ModuleFileUnreadable;
        }
        if (digest != entry.digest) {
            return FirmwareProblem::ModuleDigestMismatch;
        }
    }
    return ReadBackFits(entry) ? FirmwareProblem::None : FirmwareProblem::EntryOutsideReadBack;
}

// One read-back: open the module's object, read its first bytes, close. The outcomes of open
// and close do not matter; only bytes that came back are returned.
std::vector<std::uint8_t> ReadBack(CXmit& xmit, const ModuleEntry& entry) {
    xmit.OpenObjectForReading(entry.moduleId);
    Reply read = xmit.ReadData(ReadBackCount(entry));
    xmit.CloseObject(timeouts::Data);
    return read ? std::move(read.payload) : std::vector<std::uint8_t>{};
}

}  // namespace

bool ReadBackFits(const ModuleEntry& entry) {
    constexpr auto kSize = static_cast<std::int64_t>(kModuleReadBackSize);
    const std::int64_t idEnd = std::int64_t{entry.idOffset} + entry.idLength;
    return entry.idOffset >= 0 && idEnd <= kSize && entry.versionOffset >= 0 &&
           entry.versionOffset < kSize;
}

std::uint16_t ReadBackCount(const ModuleEntry& entry) {
    const std::int64_t last =
        std::max(std::int64_t{entry.idOffset} + entry.idLength, std::int64_t{entry.versionOffset});
    return static_cast<std::uint16_t>(last + 1);
}

void MarkFromReadBack(ModuleEntry& entry, std::span<const std::uint8_t> received) {
    if (!ReadBackFits(entry)) {
        return;
    }
    const auto idOffset = static_cast<std::size_t>(entry.idOffset);
    if (entry.idLength != 0 && idOffset + entry.idLength <= received.size()) {
        std::uint32_t id = 0;
        for (std::uint8_t byte : received.subspan(idOffset, entry.idLength)) {
            id = id << 8 | byte;
        }
        if (id != entry.idValue) {
            entry.needsUpdate = true;
        }
    }
    const auto versionOffset = static_cast<std::size_t>(entry.versionOffset);
    if (versionOffset < received.size() && entry.version > received[versionOffset]) {
        entry.needsUpdate = true;
    }
}

ModulePackage LoadModuleTable(const std::filesystem::path& configurationPath,
                              const std::filesystem::path& digestPath, FirmwareContext& context) {
    const ModulePackage listed = ReadCheckedTable(configurationPath, digestPath, context.flags);
    const std::filesystem::path folder = configurationPath.parent_path();
    ModulePackage package{.folder = folder, .problem = listed.problem};
    for (const ModuleEntry& entry : listed.table) {
        if (const FirmwareProblem problem = EntryProblem(entry, folder, context.flags);
            problem != FirmwareProblem::None) {
            if (package.problem == FirmwareProblem::None) {
                package.problem = problem;
            }
            continue;
        }
        package.table.push_back(entry);
        MarkFromReadBack(package.table.back(), ReadBack(context.xmit, entry));
    }
    if (package.problem != FirmwareProblem::None) {
        context.beeper.Beep(kPackageErrorBeepHz, kPackageErrorBeep);
        context.status.ShowMessage({.row = kMsgConfigurationError}, kPackageErrorShown, true);
    }
    return package;
}

ModulePackage LoadDevicePackage(FirmwareContext& context) {
    const std::filesystem::path folder = HardwareFirmwareDirectory(
        context.firmwareDirectory, context.xmit.Identity().HardwareVersion);
    return LoadModuleTable(PackageFile(folder, "firmware.cfg"),
                           PackageFile(folder, "extension.bin"), context);
}

}  // namespace vemo
