/*
 * Makes the current parameters a device's defaults in one of two ways, chosen by the model's
 * profile. One writes a built block into the default parameter slot. The other is a shell sequence
 * that copies the configuration file, uploads the logo onto the mounted card and restarts the
 * device. SignalDefaultsStored gives the 880 Hz, 200 ms confirmation beep.
 */
#include "storage/default_store.h"

#include "storage/logo_files.h"

namespace vemo {

namespace {

constexpr int kDefaultsStoredHz = 880;
constexpr Milliseconds kDefaultsStoredBeep{200};

FileTransfer UploadLogo(CXmit& link, const std::filesystem::path& baseDirectory,
                        std::u16string_view logoName) {
    const std::optional<std::filesystem::path> logo = LocalLogoPath(baseDirectory, logoName);
    return logo ? SendFileToDevice(link, *logo, kDeviceLogoPath) : FileTransfer::NoFile;
}

DefaultsOutcome StoreAsFile(CXmit& link, const std::filesystem::path& baseDirectory,
                            std::u16string_view logoName) {
    DefaultsOutcome outcome;
    bool accepted = static_cast<bool>(
        link.SendCommandLine(u"cp /KORAVEX/current11.cfg /KORAVEX/default11.cfg"));
    // Each command is sent before `&& accepted` is evaluated, so an earlier refusal never skips
    // later steps. `accepted` ends true only when every step was accepted.
    accepted = link.SendCommandLine(u"mount /dev/mmcblk0p1 /mnt") && accepted;
    // The logo result is kept apart from `accepted`, so a missing or refused logo does not mark
    // the sequence as failed.
    outcome.logo = UploadLogo(link, baseDirectory, logoName);
    accepted = link.SendCommandLine(u"umount /mnt") && accepted;
    accepted = link.SendCommandLine(u"sync") && accepted;
    accepted = link.Restart() && accepted;
    outcome.accepted = accepted;
    outcome.restarting = true;
    return outcome;
}

}  // namespace

DefaultsOutcome StoreDefaultParameters(
    ParameterExchange& exchange, CXmit& link, const std::filesystem::path& baseDirectory,
    std::u16string_view logoName, const std::function<std::vector<std::uint8_t>()>& buildBlock) {
    if (link.Identity().Profile().defaultStore == DefaultStore::ShellWithLogo) {
        return StoreAsFile(link, baseDirectory, logoName);
    }
    DefaultsOutcome outcome;
    const std::vector<std::uint8_t> block = buildBlock();
    // An empty block means the parameters could not be built. Nothing is written then, and
    // `accepted` stays false.
    outcome.built = !block.empty();
    outcome.accepted = outcome.built && exchange.WriteParameterBlock(ParameterSlot::Default, block);
    return outcome;
}

void SignalDefaultsStored(Beeper& beeper) {
    beeper.Beep(kDefaultsStoredHz, kDefaultsStoredBeep);
}

}  // namespace vemo
