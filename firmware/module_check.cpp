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
        std::error_code error;
        const bool none = !std::filesystem::exists(digestPath, error) &&
                          !std::filesystem::exists(configurationPath, error);
        return {.problem =
                    none ? FirmwareProblem::NoPackage : FirmwareProblem::DigestFileUnreadable};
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

// One read-back: open the module's object, read its first bytes, close, whatever the outcomes.
// Only bytes read from an object that opened are returned: a device that lacks the object may
// still answer the read with what another object left.
std::vector<std::uint8_t> ReadBack(CXmit& xmit, const ModuleEntry& entry) {
    const bool opened = static_cast<bool>(xmit.OpenObjectForReading(entry.moduleId));
    Reply read = xmit.ReadData(ReadBackCount(entry));
    xmit.CloseObject(timeouts::Data);
    return opened && read ? std::move(read.payload) : std::vector<std::uint8_t>{};
}

// The usable entries of the package, in table order, and its first problem.
ModulePackage CheckedPackage(const std::filesystem::path& configurationPath,
                             const std::filesystem::path& digestPath, const SessionFlags& flags) {
    const ModulePackage listed = ReadCheckedTable(configurationPath, digestPath, flags);
    const std::filesystem::path folder = configurationPath.parent_path();
    ModulePackage package{.folder = folder, .problem = listed.problem};
    for (const ModuleEntry& entry : listed.table) {
        if (const FirmwareProblem problem = EntryProblem(entry, folder, flags);
            problem != FirmwareProblem::None) {
            if (package.problem == FirmwareProblem::None) {
                package.problem = problem;
            }
            continue;
        }
        package.table.push_back(entry);
    }
    return package;
}

// Any package problem beeps and shows "Configuration Error", once, after the device's part.
void ReportPackageProblem(const ModulePackage& package, FirmwareContext& context) {
    if (package.problem != FirmwareProblem::None) {
        context.beeper.Beep(kPackageErrorBeepHz, kPackageErrorBeep);
        context.status.ShowMessage({.row = kMsgConfigurationError}, kPackageErrorShown, true);
    }
}

std::filesystem::path DevicePackageFolder(const FirmwareContext& context) {
    return HardwareFirmwareDirectory(context.firmwareDirectory,
                                     context.xmit.Identity().HardwareVersion);
}

}  // namespace

bool ReadBackFits(const ModuleEntry& entry) {
    constexpr auto kSize = static_cast<std::int64_t>(kModuleReadBackSize);
    const std::int64_t idEnd = std::int64_t{entry.idOffset} + entry.idLength;
    // Without identification bytes their offset reaches nothing, wherever it points.
    const bool idFits = entry.idLength == 0 || (entry.idOffset >= 0 && idEnd <= kSize);
    return idFits && entry.versionOffset >= 0 && entry.versionOffset < kSize;
}

std::uint16_t ReadBackCount(const ModuleEntry& entry) {
    constexpr auto kSize = static_cast<std::int64_t>(kModuleReadBackSize);
    // An unused identification offset still counts, as it always has on the wire, but never
    // asks for more than a buffer's worth.
    const std::int64_t idEnd =
        std::clamp(std::int64_t{entry.idOffset} + entry.idLength, std::int64_t{0}, kSize);
    return static_cast<std::uint16_t>(std::max(idEnd, std::int64_t{entry.versionOffset}) + 1);
}

void MarkFromReadBack(ModuleEntry& entry, std::span<const std::uint8_t> received) {
    if (!ReadBackFits(entry)) {
        return;
    }
    // Bytes the device did not send never count as matching: a module it lacks, or whose
    // read-back failed or came short, is due.
    if (entry.idLength != 0) {
        const auto idOffset = static_cast<std::size_t>(entry.idOffset);
        if (idOffset + entry.idLength > received.size()) {
            entry.needsUpdate = true;
            return;
        }
        std::uint32_t id = 0;
        for (std::uint8_t byte : received.subspan(idOffset, entry.idLength)) {
            id = id << 8 | byte;
        }
        if (id != entry.idValue) {
            entry.needsUpdate = true;
            return;
        }
    }
    const auto versionOffset = static_cast<std::size_t>(entry.versionOffset);
    if (versionOffset >= received.size()) {
        entry.needsUpdate = true;
        return;
    }
    entry.deviceVersion = received[versionOffset];
    if (entry.version > *entry.deviceVersion) {
        entry.needsUpdate = true;
    }
}

ModulePackage LoadModuleTable(const std::filesystem::path& configurationPath,
                              const std::filesystem::path& digestPath, FirmwareContext& context) {
    ModulePackage package = CheckedPackage(configurationPath, digestPath, context.flags);
    for (ModuleEntry& entry : package.table) {
        MarkFromReadBack(entry, ReadBack(context.xmit, entry));
    }
    ReportPackageProblem(package, context);
    return package;
}

ModulePackage LoadDevicePackage(FirmwareContext& context) {
    const std::filesystem::path folder = DevicePackageFolder(context);
    return LoadModuleTable(PackageFile(folder, "firmware.cfg"),
                           PackageFile(folder, "extension.bin"), context);
}

ModulePackage ReadDevicePackage(FirmwareContext& context) {
    const std::filesystem::path folder = DevicePackageFolder(context);
    ModulePackage package = CheckedPackage(PackageFile(folder, "firmware.cfg"),
                                           PackageFile(folder, "extension.bin"), context.flags);
    ReportPackageProblem(package, context);
    return package;
}

}  // namespace vemo
