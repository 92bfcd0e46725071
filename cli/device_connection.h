#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/activity_port.h"
#include "cli/cli_machine.h"
#include "cli/cli_options.h"
#include "cli/console.h"
#include "cli/exit_code.h"
#include "cli/tracing_port.h"
#include "link/cxmit.h"

namespace vemo {

// The link of one `vemo` run: the ports named with --port (and a simulated device's) alone,
// or else every port of the machine, as the window scans them; the frames traced with --trace.
class DeviceConnection {
public:
    DeviceConnection(CliMachine& machine, const GlobalOptions& options, Console& console);
    // The port is closed at the end of the run.
    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // Starts the simulated device (--simulate) and sets the link up, once; sends nothing.
    // Usage, said on the console, when the simulated device cannot be started.
    ExitCode Prepare();
    // Prepares, then scans for the device as the window does, unless a device is already
    // connected. NoDevice, said on the console, when none identified itself.
    ExitCode Connect();

    // After a restart: asks the port the device was on until a device answers there again, for
    // as long as a device takes to store an image and start. It must be the same model with the
    // same hardware version. Nothing when it is; otherwise what happened instead, worded to be
    // followed by when ("... after its restart").
    std::optional<std::string> FindAfterRestart();

    // Tells the user that no port had a device and, for each port named with --port and each
    // port that another program holds or this user may not open, why; returns NoDevice.
    ExitCode NoDeviceFound(const PortScan& scan);

    CXmit& Xmit() { return *xmit_; }
    CliMachine& Machine() { return machine_; }
    PortCatalogue& Catalogue() { return *catalogue_; }
    // True when the scan walks the machine's own ports, not only ports the user named.
    bool ScansTheMachine() const { return scansMachine_; }
    // The name of the port the scan kept.
    std::string PortName() const;

    // DeviceFailed, said on the console, when the device stopped answering or refused
    // (`accepted` false) while `doing` ("writing the parameters"); Success otherwise.
    ExitCode Check(bool accepted, std::string_view doing);

private:
    CliMachine& machine_;
    const GlobalOptions& options_;
    Console& console_;
    std::unique_ptr<PortCatalogue> catalogue_;
    bool scansMachine_ = false;
    std::unique_ptr<TracingPort> tracing_;
    std::unique_ptr<ActivityPort> activity_;
    std::unique_ptr<CXmit> xmit_;
    bool connected_ = false;
};

}  // namespace vemo
