#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "link/cxmit.h"
#include "params/parameter_exchange.h"
#include "platform/beeper.h"
#include "storage/remote_file_transfer.h"

namespace vemo {

// The device file the chosen logo is copied to, whatever the PC file is called.
inline constexpr std::u16string_view kDeviceLogoPath = u"/mnt/logo.dg1";

// How storing the defaults went.
struct DefaultsOutcome {
    // False when the parameters did not fit in one block for the default object; nothing was
    // sent then.
    bool built = true;
    // The device accepted every request of its model's sequence.
    bool accepted = false;
    // What became of the logo, on models whose defaults carry one.
    std::optional<FileTransfer> logo;
    // The sequence ended with a restart: nothing can be read back until the device is found
    // again.
    bool restarting = false;
};

// Makes the current parameters the device's defaults the way its model keeps them. Into the
// default object: the block `buildBlock` gives, through `exchange`. As a file: command lines
// copy the current configuration file over the default one, the logo `logoName` from the logo
// folder goes onto the MMC partition, the partition is unmounted, the file systems synced and
// the device restarted; every step runs whatever the one before gave, and a logo that cannot
// be sent is skipped. `exchange` works on `link`. Nothing is shown and nothing read back.
DefaultsOutcome StoreDefaultParameters(
    ParameterExchange& exchange, CXmit& link, const std::filesystem::path& baseDirectory,
    std::u16string_view logoName, const std::function<std::vector<std::uint8_t>()>& buildBlock);

// The beep that tells the user the defaults are stored.
void SignalDefaultsStored(Beeper& beeper);

}  // namespace vemo
