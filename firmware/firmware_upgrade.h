#pragma once

#include "firmware/firmware_context.h"
#include "firmware/firmware_report.h"
#include "firmware/upgrade_history.h"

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
//
// Firmware that two runs in a row wrote and the device still asks for is not written a third
// time, unless a reload was asked for: the run says which module or image does not take, with
// a beep and a line shown for 3 s, and the connection goes on. `history` keeps the runs of the
// session.
FirmwareReport RunFirmwareUpgrade(FirmwareContext& context, WindowInput& window,
                                  UpgradeHistory& history);

}  // namespace vemo
