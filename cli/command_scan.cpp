// scan and restart: the device as the link finds it.
#include "cli/commands.h"

namespace vemo {

namespace {

void ShowDevice(CommandContext& context, const std::string& port) {
    // The identity is whatever the last successful connect or probe left in Xmit. So this must be
    // called right after one of them found a device.
    const DeviceIdentity& identity = context.device.Xmit().Identity();
    context.console.Result(port + ": model " + ModelText(identity.ModelCode) + ", software " +
                               VersionText(identity.SoftwareVersion) + ", hardware " +
                               std::to_string(identity.HardwareVersion) + "\n",
                           JsonObject()
                               .String("type", "device")
                               .String("port", port)
                               .String("model", ModelText(identity.ModelCode))
                               .String("software", VersionText(identity.SoftwareVersion))
                               .Number("hardware", identity.HardwareVersion));
}

}  // namespace

ExitCode RunScan(CommandContext& context) {
    DeviceConnection& device = context.device;
    // Without --all, only the device the connection finds is shown and the command ends. With
    // --all, every port number is probed in turn.
    if (!context.line.all) {
        if (const ExitCode connected = device.Connect(); connected != ExitCode::Success) {
            return connected;
        }
        ShowDevice(context, device.PortName());
        return ExitCode::Success;
    }
    if (const ExitCode prepared = device.Prepare(); prepared != ExitCode::Success) {
        return prepared;
    }
    // The catalogue is refreshed first, so each number probed below maps to a port the system has
    // now.
    device.Catalogue().Refresh();
    PortScan failed;
    int found = 0;
    // All 256 numbers are tried. An empty probe is a number with no port and is skipped. A probe
    // that found nothing is kept for the report given when no port answered at all.
    for (int number = 0; number < 256; ++number) {
        std::optional<PortProbe> probe = device.Xmit().ProbePort(static_cast<std::uint8_t>(number));
        if (probe && probe->found) {
            ++found;
            ShowDevice(context, probe->name);
        } else if (probe) {
            failed.tried.push_back(std::move(*probe));
        }
    }
    device.Xmit().ClosePort();
    // One answering port is enough for Success; only when none answered is the list of tried ports
    // reported.
    return found == 0 ? device.NoDeviceFound(failed) : ExitCode::Success;
}

ExitCode RunRestart(CommandContext& context) {
    DeviceConnection& device = context.device;
    if (const ExitCode connected = device.Connect(); connected != ExitCode::Success) {
        return connected;
    }
    const bool accepted = static_cast<bool>(device.Xmit().Restart());
    // The port is closed before the result is checked, so FindAfterRestart can open it afresh.
    device.Xmit().ClosePort();
    if (const ExitCode checked = device.Check(accepted, "restarting the device");
        checked != ExitCode::Success) {
        return checked;
    }
    // The next command should find the device up again.
    if (const std::optional<std::string> failure = device.FindAfterRestart()) {
        // The restart was accepted, but the device was not found again afterwards; this is
        // reported as a device failure.
        return context.console.Fail(ExitCode::DeviceFailed, *failure + " after its restart");
    }
    context.console.Result("restarted\n", JsonObject().String("type", "restarted"));
    return ExitCode::Success;
}

}  // namespace vemo
