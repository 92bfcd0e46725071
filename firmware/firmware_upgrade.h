#pragma once

#include "firmware/firmware_context.h"
#include "firmware/firmware_report.h"

namespace vemo {

// The upgrade run of a connection attempt, right after the device identified itself. Model
// 0x82 gets the newest image from the firmware folder when it is due, with the window locked
// during the transfer; every other model gets the modules of its hardware version's package
// that its read-backs or a reload request call for. FirmwareReloadRequest is cleared at the end
// of every run.
//
// After an attempted upgrade, failed ones included, the device was sent Restart, the port is
// closed and "Rebooting..." was shown for a second, so the caller ends the attempt and the next
// one finds the restarted device. Otherwise nothing was sent beyond the checks and the port
// stays open. The report says which of the two happened, and why and how far.
FirmwareReport RunFirmwareUpgrade(FirmwareContext& context, WindowInput& window);

}  // namespace vemo
