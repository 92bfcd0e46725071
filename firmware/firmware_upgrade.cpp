/*
 * Runs one upgrade pass for the identified device, choosing the image form or the module-package
 * form from the device profile. Both forms fill one shared FirmwareReport and ask UpgradeHistory
 * whether writing is allowed; beforeWriting is asked once, just before the first write. Afterwards
 * the run clears the reload request and empties the progress bar. When an upgrade was attempted,
 * it restarts the device and closes the port.
 */
#include "firmware/firmware_upgrade.h"

#include <algorithm>
#include <optional>

#include "firmware/firmware_image.h"
#include "firmware/module_check.h"
#include "firmware/module_transfer.h"
#include "firmware/package_folders.h"
#include "firmware/package_text.h"
#include "firmware/upgrade_rules.h"
#include "link/command_codes.h"
#include "session/translations.h"

namespace vemo {

namespace {

// Each memory write carries at most 2048 bytes, so a 5000-byte image goes out as 2048, 2048 and
// 904.
constexpr std::size_t kImageChunk = 2048;
constexpr Milliseconds kUpgradeMessage{10000};
constexpr Milliseconds kRebootingShown{1000};
constexpr int kDoesNotTakeBeepHz = 880;
constexpr Milliseconds kDoesNotTakeBeep{500};
constexpr Milliseconds kDoesNotTakeShown{3000};

// "<label> : the device does not take release 2.4", shown long enough to be read before the
// connection goes on.
void ShowDoesNotTake(FirmwareContext& context, std::optional<std::u16string> label, int version) {
    context.status.ShowMessage({.fixedText = u"the device does not take release",
                                .moduleLabel = std::move(label),
                                .release = version},
                               kDoesNotTakeShown, true);
}

// The image form, with the window locked: the begin request, the image in memory writes and the
// request to store it. Stops at the first request not taken.
ImageTransfer SendImage(const FirmwareImage& image, CXmit& xmit, StatusSink& status,
                        WindowInput& window) {
    const std::uint8_t begin[] = {object_access::StartImage};
    if (!xmit.Transact(command::ObjectAccess, begin, timeouts::ImageStart)) {
        return ImageTransfer::BeginRefused;
    }
    // Shown only after the device takes the begin request; a refused begin leaves the screen
    // untouched.
    status.ShowMessage({.row = kMsgUpgradeToRelease, .release = image.version}, kUpgradeMessage,
                       false);
    const std::span<const std::uint8_t> data = image.data;
    const int size = static_cast<int>(data.size());
    // The loop stops when offset reaches the size exactly, because count is capped at the bytes
    // that remain and never overshoots.
    for (std::size_t offset = 0; offset != data.size();) {
        const std::size_t count = std::min(kImageChunk, data.size() - offset);
        const auto written =
            xmit.WriteMemory(static_cast<std::uint32_t>(offset), data.subspan(offset, count));
        offset += count;
        // Progress is shown and stale input dropped before the write's result is checked, so a
        // refused chunk still moves the bar past itself.
        status.ShowProgress(size, static_cast<int>(offset));
        window.DiscardPendingInput();
        if (!written) {
            return ImageTransfer::ChunkRefused;
        }
    }
    status.ShowProgress(100, 100);
    status.ShowMessage({.row = kMsgWritingWait}, kUpgradeMessage, false);
    // CloseObject is the request to store the chunks; its refusal is told apart from a refused
    // chunk.
    return xmit.CloseObject(timeouts::ImageClose) ? ImageTransfer::Stored
                                                  : ImageTransfer::StoreRefused;
}

// The image form. Attempted once the device accepted the begin request: from then on it must
// restart.
void UpgradeImage(FirmwareContext& context, WindowInput& window, UpgradeHistory& history,
                  FirmwareReport& report) {
    const FirmwareImage image = FindFirmwareImage(context.firmwareDirectory, kImageProductWord,
                                                  context.prompter, context.status);
    // The image's problem and path are reported even when no upgrade turns out to be due.
    report.problem = image.problem;
    report.image.path = image.path;
    report.image.version = image.version;
    report.image.due =
        ImageUpgradeDue(image.version, context.xmit.Identity().SoftwareVersion, context.flags);
    // Nothing is recorded here; RunFirmwareUpgrade records an empty run because attempted stays
    // false.
    if (!report.image.due) {
        return;
    }
    const std::vector<UpgradeTarget> targets = {
        {.fileName = image.path.filename().string(), .version = image.version}};
    // A refusal beeps and shows the line but sends nothing, so the device is not restarted.
    if (!history.MayWrite(targets, context.flags.FirmwareReloadRequest)) {
        report.image.doesNotTake = true;
        context.beeper.Beep(kDoesNotTakeBeepHz, kDoesNotTakeBeep);
        ShowDoesNotTake(context, std::nullopt, image.version);
        return;
    }
    // Declining here leaves the history as it was and sends nothing.
    if (context.beforeWriting && !context.beforeWriting()) {
        return;
    }
    // Recorded before sending, so a transfer that later fails still counts toward the runs that
    // wrote this image.
    history.Record(targets, context.flags.FirmwareReloadRequest);
    // Input is turned back on after every return from SendImage, whatever the outcome.
    window.SetInputEnabled(false);
    report.image.transfer = SendImage(image, context.xmit, context.status, window);
    window.SetInputEnabled(true);
    // ChunkRefused and StoreRefused count as attempted: once the begin request is taken, the
    // device must restart.
    report.attempted = report.image.transfer != ImageTransfer::BeginRefused;
}

// The module package form. Attempted when at least one module was due, whatever became of it.
void UpgradeModules(FirmwareContext& context, UpgradeHistory& history, FirmwareReport& report) {
    const ModulePackage package = LoadDevicePackage(context);
    report.problem = package.problem;
    std::vector<UpgradeTarget> targets;
    for (const ModuleEntry& entry : package.table) {
        if (ModuleUpgradeDue(entry, context.flags)) {
            targets.push_back(
                {.moduleId = entry.moduleId, .fileName = entry.fileName, .version = entry.version});
        }
    }
    const bool reload = context.flags.FirmwareReloadRequest;
    // MayWrite is asked even when no line is due, and its answer is what gets recorded below.
    const bool mayWrite = history.MayWrite(targets, reload);
    // beforeWriting is asked only when there is something to write and the history allows it.
    if (mayWrite && !targets.empty() && context.beforeWriting && !context.beforeWriting()) {
        return;
    }
    if (!mayWrite) {
        // One beep for the whole run; each refused module gets its own line in the loop.
        context.beeper.Beep(kDoesNotTakeBeepHz, kDoesNotTakeBeep);
    }
    // A refused run records no targets, so the next run sees nothing written this time.
    history.Record(mayWrite ? targets : std::vector<UpgradeTarget>{}, reload);
    // Every usable line gets a report, due or not, in table order, so modules stays aligned with
    // the table.
    for (const ModuleEntry& entry : package.table) {
        ModuleReport& module = report.modules.emplace_back(ModuleReport{
            .label = entry.label,
            .fileName = entry.fileName,
            .moduleId = entry.moduleId,
            .version = entry.version,
            .due = ModuleUpgradeDue(entry, context.flags),
        });
        if (!module.due) {
            continue;
        }
        if (!mayWrite) {
            module.doesNotTake = true;
            ShowDoesNotTake(context, WidenLatin1(entry.label), entry.version);
            continue;
        }
        // Set before the write, so a failed write still leads to a restart.
        report.attempted = true;
        const auto show = [&](MessageId row, std::optional<int> release = std::nullopt) {
            context.status.ShowMessage(
                {.row = row, .moduleLabel = WidenLatin1(entry.label), .release = release},
                kUpgradeMessage, false);
        };
        show(kMsgUpgradeToRelease, entry.version);
        const std::filesystem::path file = PackageFile(package.folder, entry.fileName);
        if (!WriteModule(file, entry.moduleId, entry.lengthPrefixed, context.xmit,
                         context.status)) {
            module.write = StepOutcome::Failed;
            // A failed write skips verification and moves on to the next module instead of
            // stopping the run.
            show(kMsgWriteError);
            continue;
        }
        module.write = StepOutcome::Succeeded;
        show(kMsgVerifying);
        if (!VerifyModule(entry.moduleId, file, entry.lengthPrefixed, context.xmit,
                          context.status)) {
            module.verify = StepOutcome::Failed;
            show(kMsgVerificationError);
            continue;
        }
        module.verify = StepOutcome::Succeeded;
    }
}

}  // namespace

FirmwareReport RunFirmwareUpgrade(FirmwareContext& context, WindowInput& window,
                                  UpgradeHistory& history) {
    FirmwareReport report;
    switch (context.xmit.Identity().Profile().firmwareForm) {
        case FirmwareForm::Image:
            UpgradeImage(context, window, history, report);
            break;
        case FirmwareForm::ModulePackage:
            UpgradeModules(context, history, report);
            break;
    }
    // A run that attempted nothing still leaves an empty entry in the history.
    if (!report.attempted) {
        history.Record({}, false);
    }
    // The reload request is cleared whatever happened, so it applies to a single run.
    context.flags.FirmwareReloadRequest = false;
    // The bar is set to 0 of 1, which empties it.
    context.status.ShowProgress(1, 0);
    if (report.attempted) {
        // Restart goes out before the port closes; the caller must then end the attempt and
        // reconnect.
        context.xmit.Restart();
        report.restartSent = true;
        context.xmit.ClosePort();
        context.status.ShowMessage({.row = kMsgRebooting}, kRebootingShown, true);
    }
    return report;
}

}  // namespace vemo
