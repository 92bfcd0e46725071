// firmware check, update and verify: the window's upgrade run and its read-back, from a
// terminal. Every message and exit code comes from what the core reported.
#include <algorithm>
#include <optional>

#include "cli/commands.h"
#include "cli/configuration_commands.h"
#include "cli/model_phrases.h"
#include "firmware/firmware_image.h"
#include "firmware/firmware_upgrade.h"
#include "firmware/module_check.h"
#include "firmware/module_transfer.h"
#include "firmware/package_folders.h"
#include "firmware/upgrade_rules.h"
#include "link/command_codes.h"

namespace vemo {

namespace {

// A check's status lines pass on to the console; its progress bar would only show the image
// being read, so it is held back.
class WithoutProgress final : public StatusSink {
public:
    // Keeps only a reference, so the wrapped sink must outlive this object; in RunFirmware both
    // live on the same stack frame.
    explicit WithoutProgress(StatusSink& status) : status_(status) {}

    // Messages reach the console unchanged, with the same duration and blocking choice.
    void ShowMessage(const StatusMessage& message, Milliseconds duration, bool blocking) override {
        status_.ShowMessage(message, duration, blocking);
    }
    // Both counts are dropped, so a check prints status lines but never a progress bar.
    void ShowProgress(int, int) override {}

private:
    StatusSink& status_;
};

// Nothing to lock: a terminal takes no input during the transfer.
class NoWindow final : public WindowInput {
public:
    // A no-op: the transfer code may ask to lock or flush input, and a terminal has none to lock.
    void SetInputEnabled(bool) override {}
    void DiscardPendingInput() override {}
};

// Builds the context each firmware run reads: the device's transmitter, the status sink given (the
// console itself for update and verify, a WithoutProgress wrapper for check), the console in two
// further slots, the session flags and the configured firmware directory.
FirmwareContext MakeContext(CommandContext& context, StatusSink& status, SessionFlags& flags) {
    return FirmwareContext{context.device.Xmit(), status, context.console,
                           context.console,       flags,  context.startup.FirmwareDirectory};
}

// The problems the user has to mend in the files. An unusable image counts as no image, as in
// the window, which passes over it without a word; no package at all is no error either.
bool FilesNeedMending(FirmwareProblem problem) {
    // True for every problem except these three. For example, ImageDigestMismatch or
    // TableUnreadable leads the caller to PackageFailure, while NoPackage and ImageUnusable leave
    // the exit code to the caller's other checks.
    return problem != FirmwareProblem::None && problem != FirmwareProblem::ImageUnusable &&
           problem != FirmwareProblem::NoPackage;
}

// Gives the user the file-level reason for each problem. PackageFailure uses it only for problems
// that pass FilesNeedMending, and NoImageText only for ImageUnusable, so the empty cases below
// never reach a message.
std::string ProblemText(FirmwareProblem problem) {
    switch (problem) {
        case FirmwareProblem::ImageDigestMismatch:
            return "the image does not match the digest in its name";
        case FirmwareProblem::ImageUnusable:
            return "the image is empty, too large to place or cannot be read";
        case FirmwareProblem::DigestFileUnreadable:
            return "extension.bin is missing or cannot be read";
        case FirmwareProblem::TableUnreadable:
            return "firmware.cfg is missing or cannot be read";
        case FirmwareProblem::TableDigestMismatch:
            return "firmware.cfg does not match the digest in extension.bin";
        case FirmwareProblem::ModuleFileUnreadable:
            return "a module file that firmware.cfg names is missing or cannot be read";
        case FirmwareProblem::ModuleDigestMismatch:
            return "a module file does not match the digest on its line";
        case FirmwareProblem::ModuleFileOutsidePackage:
            return "a module file name in firmware.cfg leads out of the package folder";
        case FirmwareProblem::EntryOutsideReadBack:
            return "a line of firmware.cfg looks outside the bytes a module reads back";
        case FirmwareProblem::None:
        case FirmwareProblem::NoPackage:
            break;
    }
    // Reached for None and NoPackage, and for any value outside the listed enumerators.
    return {};
}

std::string NoPackageText(const FirmwareContext& firmware) {
    // The hardware version is a std::uint8_t, but std::to_string promotes it to int, so it prints
    // as a number. Hardware 3 gives "hardware 3 in" followed by the hardware folder that
    // HardwareFirmwareDirectory derives from the firmware directory.
    const std::uint8_t hardware = firmware.xmit.Identity().HardwareVersion;
    return "no firmware package for hardware " + std::to_string(hardware) + " in " +
           HardwareFirmwareDirectory(firmware.firmwareDirectory, hardware).string();
}

// Names the whole firmware directory rather than the hardware subfolder, and always exits with
// FirmwareFailed.
ExitCode PackageFailure(CommandContext& context, FirmwareProblem problem) {
    return context.console.Fail(ExitCode::FirmwareFailed,
                                "the firmware package in " +
                                    context.startup.FirmwareDirectory.string() + " has errors (" +
                                    ProblemText(problem) + "); fix or replace it");
}

// Keeps only the last path component, so messages show the image's file name without its folder.
std::string ImageName(const std::filesystem::path& path) {
    return path.filename().string();
}

// "no usable image", with the reason when a file was chosen and could not be used.
std::string NoImageText(const std::filesystem::path& firmwareDirectory,
                        const std::filesystem::path& chosen, FirmwareProblem problem) {
    std::string text = "no usable " + std::string(kImageProductWord) + "_*.bin image in " +
                       firmwareDirectory.string();
    // The reason is added only when a file was found but could not be used; when no file was
    // chosen, the sentence stops at the folder.
    if (problem == FirmwareProblem::ImageUnusable) {
        text += ": " + ProblemText(problem) + " (" + ImageName(chosen) + ")";
    }
    return text;
}

// Looks up the newest image in the firmware directory and decides whether it is due against the
// device's running version. It reports both as text and as JSON, then hands the image's problem
// back so that RunFirmware chooses the exit code.
FirmwareProblem CheckImage(CommandContext& context, FirmwareContext& firmware) {
    const DeviceIdentity identity = firmware.xmit.Identity();
    const FirmwareImage image = FindFirmwareImage(firmware.firmwareDirectory, kImageProductWord,
                                                  firmware.prompter, firmware.status);
    const bool due = ImageUpgradeDue(image.version, identity.SoftwareVersion, firmware.flags);
    JsonObject json;
    json.String("type", "firmware")
        .String("model", ModelText(identity.ModelCode))
        .String("software", VersionText(identity.SoftwareVersion))
        .Bool("due", due);
    std::string text = "model " + ModelText(identity.ModelCode) + ", software " +
                       VersionText(identity.SoftwareVersion) + ": ";
    // A version of 0 is how the image search reports that no usable image was found; the JSON then
    // carries no image or release keys.
    if (image.version == 0) {
        text += NoImageText(firmware.firmwareDirectory, image.path, image.problem) + "\n";
    } else {
        const std::string release = VersionText(image.version);
        json.String("image", ImageName(image.path)).String("release", release);
        text += "image " + ImageName(image.path) + ", release " + release +
                (due ? ": update due\n" : ": up to date\n");
    }
    // The console is given both the text and the JSON form of the same result.
    context.console.Result(text, json);
    return image.problem;
}

// Loads the package for the device's hardware and lists every table entry with its release and
// whether it is due. The top-level "due" is true if any one entry is due.
FirmwareProblem CheckModules(CommandContext& context, FirmwareContext& firmware) {
    const DeviceIdentity identity = firmware.xmit.Identity();
    const ModulePackage package = LoadDevicePackage(firmware);
    bool anyDue = false;
    JsonArray modules;
    std::string text = "model " + ModelText(identity.ModelCode) + ", software " +
                       VersionText(identity.SoftwareVersion) + ", hardware " +
                       std::to_string(identity.HardwareVersion) + ": package " +
                       package.folder.string() + "\n";
    for (const ModuleEntry& entry : package.table) {
        const bool due = ModuleUpgradeDue(entry, firmware.flags);
        anyDue = anyDue || due;
        const std::string release = VersionText(entry.version);
        modules.Object(JsonObject()
                           .String("label", entry.label)
                           .String("file", entry.fileName)
                           .String("release", release)
                           .Bool("due", due));
        text += "  " + entry.label + " (" + entry.fileName + ", release " + release +
                (due ? "): update due\n" : "): up to date\n");
    }
    // Without a package, the header and any module lines built above are replaced by a single line
    // naming the folder that was searched.
    if (package.problem == FirmwareProblem::NoPackage) {
        text = "model " + ModelText(identity.ModelCode) + ", software " +
               VersionText(identity.SoftwareVersion) + ": " + NoPackageText(firmware) + "\n";
    } else if (package.table.empty()) {
        text += "  no usable module\n";
    }
    context.console.Result(text, JsonObject()
                                     .String("type", "firmware")
                                     .String("model", ModelText(identity.ModelCode))
                                     .String("software", VersionText(identity.SoftwareVersion))
                                     .Number("hardware", identity.HardwareVersion)
                                     .Bool("due", anyDue)
                                     .Array("modules", modules));
    // The problem goes back to RunFirmware, which only fails for problems that FilesNeedMending
    // accepts.
    return package.problem;
}

// The run sent nothing: the device is up to date, unless the image form had no image to offer
// or the device refused the one that was due.
ExitCode NothingSent(CommandContext& context, FirmwareContext& firmware,
                     const FirmwareReport& report) {
    // The device is checked first, so a lost connection is reported ahead of any finding about the
    // files.
    if (const ExitCode checked = context.device.Check(true, "checking the firmware");
        checked != ExitCode::Success) {
        return checked;
    }
    // A missing package is an error here, unlike in check: update was asked to write something and
    // had nothing to write.
    if (report.problem == FirmwareProblem::NoPackage) {
        return context.console.Fail(ExitCode::FirmwareFailed, NoPackageText(firmware));
    }
    const DeviceIdentity& identity = context.device.Xmit().Identity();
    const bool image = identity.Profile().firmwareForm == FirmwareForm::Image;
    // For the image form, a version of 0 means the search found no usable image, so the run had
    // nothing to send.
    if (image && report.image.version == 0) {
        return context.console.Fail(
            ExitCode::FirmwareFailed,
            NoImageText(context.startup.FirmwareDirectory, report.image.path, report.problem));
    }
    // The image was due yet nothing was attempted, which this code reads as the device declining
    // it.
    if (image && report.image.due) {
        return context.console.Fail(
            ExitCode::FirmwareFailed,
            "the device refused to take the image " + ImageName(report.image.path));
    }
    // Only a device with nothing due and nothing refused reaches success.
    context.console.Result("up to date: model " + ModelText(identity.ModelCode) + ", software " +
                               VersionText(identity.SoftwareVersion) + "\n",
                           JsonObject()
                               .String("type", "up-to-date")
                               .String("model", ModelText(identity.ModelCode))
                               .String("software", VersionText(identity.SoftwareVersion)));
    return ExitCode::Success;
}

// What the device did not take, when it refused part of an attempted upgrade.
std::optional<std::string> TransferFailure(const FirmwareReport& report) {
    const std::string again = "; run firmware update --force to write ";
    // A refused chunk or store returns at once, without looking at the module list. The other
    // transfer states fall through to the per-module scan.
    switch (report.image.transfer) {
        case ImageTransfer::ChunkRefused:
            return "the device refused part of the image " + ImageName(report.image.path) + again +
                   "the image again";
        case ImageTransfer::StoreRefused:
            return "the device did not store the image " + ImageName(report.image.path) + again +
                   "the image again";
        case ImageTransfer::NotSent:
        case ImageTransfer::BeginRefused:
        case ImageTransfer::Stored:
            break;
    }
    std::string failed;
    int count = 0;
    // Lists every module whose write or verification failed; a failed write takes the wording. Two
    // such modules give "A (a.bin) was not written, B (b.bin) did not verify; run firmware update
    // --force to write them again".
    for (const ModuleReport& module : report.modules) {
        const bool notWritten = module.write == StepOutcome::Failed;
        if (notWritten || module.verify == StepOutcome::Failed) {
            failed += (count++ == 0 ? "" : ", ") + module.label + " (" + module.fileName +
                      (notWritten ? ") was not written" : ") did not verify");
        }
    }
    // No refusal at all: the caller goes on to find the device after its restart.
    if (count == 0) {
        return std::nullopt;
    }
    return failed + again + (count == 1 ? "it" : "them") + " again";
}

// " after the update" or " after 2 updates".
std::string AfterUpdates(int attempts) {
    // 1 gives " after the update"; 2 gives " after 2 updates".
    return attempts == 1 ? " after the update" : " after " + std::to_string(attempts) + " updates";
}

// The device found again after the last update runs what was written: its image's version, or
// each module reading back as current. Only the device can tell; the report ends at the restart.
ExitCode CheckAfterUpdate(CommandContext& context, const FirmwareReport& first, int attempts,
                          SessionFlags& flags) {
    // The identity here is the one read after the last restart, while `first` is the report of the
    // initial run.
    const DeviceIdentity& identity = context.device.Xmit().Identity();
    // The image form requires the exact version of the image chosen in the first run, not merely a
    // newer one.
    if (identity.Profile().firmwareForm == FirmwareForm::Image &&
        first.image.version != identity.SoftwareVersion) {
        return context.console.Fail(
            ExitCode::FirmwareFailed,
            "the device does not take the image " + ImageName(first.image.path) +
                ": it runs software " + VersionText(identity.SoftwareVersion) +
                AfterUpdates(attempts) + ", not " + VersionText(first.image.version));
    }
    if (identity.Profile().firmwareForm == FirmwareForm::ModulePackage) {
        // The package is loaded again so that each entry carries what the restarted device now
        // reads back.
        FirmwareContext firmware = MakeContext(context, context.console, flags);
        const ModulePackage package = LoadDevicePackage(firmware);
        if (const ExitCode checked =
                context.device.Check(true, "checking the firmware after the update");
            checked != ExitCode::Success) {
            return checked;
        }
        // A module written must read back at its own version, not merely at no older one: a
        // forced reload may have written an older file.
        std::string stale;
        for (const ModuleEntry& entry : package.table) {
            // Looks only at the first run's reports: a module counts as written when one of them
            // has the same id and file name and a successful write.
            const bool written = std::any_of(
                first.modules.begin(), first.modules.end(), [&](const ModuleReport& module) {
                    return module.moduleId == entry.moduleId && module.fileName == entry.fileName &&
                           module.write == StepOutcome::Succeeded;
                });
            // An entry is stale while it is still due, or when it was written yet reads back at a
            // different release. For example, a written file at release 1.2 is stale when the
            // device reads back 1.3.
            if (ModuleUpgradeDue(entry, flags) ||
                (written && entry.deviceVersion != entry.version)) {
                stale += (stale.empty() ? "" : ", ") + entry.label + " (" + entry.fileName +
                         ", release " + VersionText(entry.version) + ": it reads back " +
                         (entry.deviceVersion ? "release " + VersionText(*entry.deviceVersion)
                                              : "as another module or not at all") +
                         ")";
            }
        }
        if (!stale.empty()) {
            return context.console.Fail(
                ExitCode::FirmwareFailed,
                "the device does not take " + stale + AfterUpdates(attempts));
        }
    }
    context.console.Result("updated: model " + ModelText(identity.ModelCode) + ", software " +
                               VersionText(identity.SoftwareVersion) + "\n",
                           JsonObject()
                               .String("type", "updated")
                               .String("model", ModelText(identity.ModelCode))
                               .String("software", VersionText(identity.SoftwareVersion)));
    return ExitCode::Success;
}

// The window's run, then, after every restart, finding the same device again and running once
// more: what it still asks for is written a second time, never a third.
ExitCode Update(CommandContext& context, SessionFlags& flags) {
    FirmwareContext firmware = MakeContext(context, context.console, flags);
    // The parameters are saved once, when the package has passed its checks and something is
    // about to be written: a run that writes nothing leaves no backup.
    bool backedUp = context.line.noBackup;
    std::optional<ExitCode> backupFailure;
    // The hook lives in `firmware`, which every run in this function reuses, and it captures these
    // locals by reference. Once a backup succeeds, backedUp stays true, so later runs never save
    // again. A failed backup makes the hook return false and records the exit code.
    firmware.beforeWriting = [&] {
        if (!backedUp) {
            ParameterSource source(context);
            ParameterValues values;
            ExitCode saved = source.Open();
            if (saved == ExitCode::Success) {
                saved = BackUpParameters(context, source, values);
            }
            if (saved != ExitCode::Success) {
                backupFailure = saved;
                return false;
            }
            backedUp = true;
        }
        return true;
    };
    NoWindow window;
    // One history is shared by all runs of this update; its kMaxAttempts bounds the loop below.
    UpgradeHistory history;
    const FirmwareReport first = RunFirmwareUpgrade(firmware, window, history);
    // A backup failure outranks every other outcome of the first run.
    if (backupFailure) {
        return *backupFailure;
    }
    // File problems are reported before the nothing-sent case, so a broken package never reads as
    // "up to date".
    if (FilesNeedMending(first.problem)) {
        return PackageFailure(context, first.problem);
    }
    if (!first.attempted) {
        return NothingSent(context, firmware, first);
    }
    FirmwareReport report = first;
    // Each pass reports the latest run's refusals, waits for the device to restart, and then
    // either stops at the limit or runs again. With a limit of 2: run 1 writes, restart, run 2,
    // attempts becomes 2, restart, then CheckAfterUpdate.
    for (int attempts = 1;; ++attempts) {
        if (const std::optional<std::string> failure = TransferFailure(report)) {
            return context.console.Fail(ExitCode::FirmwareFailed, *failure);
        }
        // A returned text means the device was not found again; empty means it is back.
        if (const std::optional<std::string> failure = context.device.FindAfterRestart()) {
            return context.console.Fail(ExitCode::FirmwareFailed, *failure + " after its restart");
        }
        if (attempts == UpgradeHistory::kMaxAttempts) {
            return CheckAfterUpdate(context, first, attempts, flags);
        }
        report = RunFirmwareUpgrade(firmware, window, history);
        if (FilesNeedMending(report.problem)) {
            return PackageFailure(context, report.problem);
        }
        if (!report.attempted) {
            // A rerun that sends nothing means the device asks for nothing more, so the result is
            // judged against the first report.
            return CheckAfterUpdate(context, first, attempts, flags);
        }
    }
}

std::string ComparisonText(const ModuleComparison& comparison) {
    using Outcome = ModuleComparison::Outcome;
    switch (comparison.outcome) {
        case Outcome::Matching:
            return "matching";
        case Outcome::Differing:
            // The offset is the value of comparison.offset, printed in decimal.
            return "differing at offset " + std::to_string(comparison.offset);
        case Outcome::LengthDiffers:
            // Without a stored length from the device, only the fact of the difference is
            // reported.
            return comparison.storedLength
                       ? "differing: the device holds " + std::to_string(*comparison.storedLength) +
                             " bytes, the file " + std::to_string(comparison.fileSize)
                       : "differing: the device did not send its stored length";
        case Outcome::FileUnreadable:
            return "the file cannot be read";
        case Outcome::ObjectRefused:
            return "the device has no such module or refused to open it";
    }
    // Reached only for a value outside the listed outcomes.
    return {};
}

// Reads every module of the package back and compares it whole with its file, as the update's
// verification does. Only the module package form can be read back.
ExitCode Verify(CommandContext& context, SessionFlags& flags) {
    const DeviceIdentity identity = context.device.Xmit().Identity();
    // Image devices are rejected with a usage error rather than a firmware failure, since the
    // command does not apply to them.
    if (identity.Profile().firmwareForm == FirmwareForm::Image) {
        return context.console.Fail(ExitCode::Usage,
                                    "model " + ModelText(identity.ModelCode) +
                                        " has no read-back of its firmware image; firmware "
                                        "verify works on model " +
                                        WithModelPhrases("{module-model}") + " only");
    }
    FirmwareContext firmware = MakeContext(context, context.console, flags);
    const ModulePackage package = ReadDevicePackage(firmware);
    // A missing package fails at once; other package problems are reported only after every module
    // has been compared.
    if (package.problem == FirmwareProblem::NoPackage) {
        return context.console.Fail(ExitCode::FirmwareFailed,
                                    NoPackageText(firmware) + ": nothing to compare with");
    }
    bool allMatch = true;
    JsonArray modules;
    std::string text;
    for (const ModuleEntry& entry : package.table) {
        const std::filesystem::path file = PackageFile(package.folder, entry.fileName);
        // The file path comes from the package folder and the entry's file name; lengthPrefixed is
        // passed on to the comparison.
        const ModuleComparison comparison = CompareModule(
            entry.moduleId, file, entry.lengthPrefixed, firmware.xmit, firmware.status);
        // The update's verification leaves a module whose stored length differs open; here the
        // next module is still to be read, and a device may refuse a second open.
        if (comparison.outcome == ModuleComparison::Outcome::LengthDiffers) {
            firmware.xmit.CloseObject(timeouts::Data);
        }
        // A device lost mid-way stops verification before anything is printed, so no partial list
        // appears.
        if (const ExitCode checked = context.device.Check(true, "verifying the firmware");
            checked != ExitCode::Success) {
            return checked;
        }
        // A single mismatch makes the whole result non-matching, yet the remaining modules are
        // still compared and listed.
        allMatch = allMatch && comparison.Matches();
        const std::string outcome = ComparisonText(comparison);
        JsonObject json;
        json.String("label", entry.label)
            .String("file", entry.fileName)
            .Bool("matching", comparison.Matches())
            .String("text", outcome);
        // The offset goes into JSON only for a byte difference, where it is meaningful.
        if (comparison.outcome == ModuleComparison::Outcome::Differing) {
            json.Number("offset", static_cast<std::int64_t>(comparison.offset));
        }
        modules.Object(json);
        text += entry.label + " (" + entry.fileName + "): " + outcome + "\n";
    }
    if (package.table.empty()) {
        text += "no usable module\n";
    }
    // The results are printed before the package check, so the user sees every comparison even
    // when the files have errors.
    context.console.Result(text, JsonObject()
                                     .String("type", "verification")
                                     .String("model", ModelText(identity.ModelCode))
                                     .Number("hardware", identity.HardwareVersion)
                                     .Bool("matching", allMatch)
                                     .Array("modules", modules));
    // Package errors take the exit code ahead of a mismatch message.
    if (FilesNeedMending(package.problem)) {
        return PackageFailure(context, package.problem);
    }
    return allMatch ? ExitCode::Success
                    : context.console.Fail(ExitCode::FirmwareFailed,
                                           "the device's firmware differs from the package");
}

}  // namespace

ExitCode RunFirmware(CommandContext& context) {
    // Every subcommand needs a connected device; a failed connection returns its own exit code.
    if (const ExitCode connected = context.device.Connect(); connected != ExitCode::Success) {
        return connected;
    }
    // --force rewrites whatever the versions; only --ignore-digests lets wrong files through.
    SessionFlags flags;
    // The flags are fresh for each command, so --force and --ignore-digests last only for this
    // one.
    flags.FirmwareReloadRequest = context.line.force;
    flags.DigestCheckOverride = context.line.ignoreDigests;
    // This reads operands[0] directly, so at least one operand must already be present.
    if (context.line.operands[0] == "verify") {
        return Verify(context, flags);
    }
    if (context.line.operands[0] == "update") {
        return Update(context, flags);
    }
    // Any other operand runs the check, which reads the image or package with the progress bar
    // suppressed.
    WithoutProgress status(context.console);
    FirmwareContext firmware = MakeContext(context, status, flags);
    // The device's profile picks image or module checking.
    const FirmwareProblem problem =
        context.device.Xmit().Identity().Profile().firmwareForm == FirmwareForm::Image
            ? CheckImage(context, firmware)
            : CheckModules(context, firmware);
    // A device failure during the check outranks any file problem found.
    if (const ExitCode checked = context.device.Check(true, "checking the firmware");
        checked != ExitCode::Success) {
        return checked;
    }
    // Only problems that FilesNeedMending accepts fail the check; NoPackage and ImageUnusable
    // still exit with success.
    return FilesNeedMending(problem) ? PackageFailure(context, problem) : ExitCode::Success;
}

}  // namespace vemo
