/*
 * Sets up and runs the device link for one `vemo` run, and turns each way of failing into a
 * message and an exit code. Prepare builds the port stack once: the machine's serial port,
 * optionally wrapped by a tracing port, then by an activity port that reports long waits, with
 * CXmit on top over the port catalogue. Connect runs Prepare, then scans, and keeps the port it
 * found for later calls. FindAfterRestart and Check are used after Connect, since both read the
 * port number and link state that CXmit holds.
 */
#include "cli/device_connection.h"

#include <algorithm>
#include <vector>

#include "link/device_model.h"
#include "link/network_port.h"
#include "platform/named_port_catalogue.h"

namespace vemo {

namespace {
// A restarting device is silent for a few seconds; the window tries again every second.
constexpr Milliseconds kRestartWait{60000};
constexpr Milliseconds kRestartRetry{1000};

// What kept the device from being found on a port, in a few words.
std::string WhyNoDevice(const PortProbe& probe) {
    switch (probe.opening) {
        case PortOpenResult::Opened:
            return "no device answered on " + probe.name;
        case PortOpenResult::DoesNotExist:
            return probe.name + " does not exist";
        case PortOpenResult::Busy:
            return probe.name + " is busy: another program has it open or locked";
        case PortOpenResult::PermissionDenied:
            return "no permission to open " + probe.name;
        case PortOpenResult::NotASerialDevice:
            // A network port that opened but would not confirm the line settings is likely the
            // wrong kind of server, so the hint names the other scheme.
            if (IsNetworkPortName(probe.name)) {
                return probe.name +
                       " did not confirm the line at 115200 8N1; is it an RFC 2217 (Telnet "
                       "COM port control) server? For a raw TCP one, use socket://";
            }
            return probe.name + " is not a serial port";
        case PortOpenResult::OtherFailure:
            break;
        case PortOpenResult::BadAddress:
            return probe.name +
                   " is no network port: write socket://HOST:PORT or "
                   "rfc2217://HOST:PORT";
        case PortOpenResult::HostNotFound:
            return "the host of " + probe.name + " is not known";
        case PortOpenResult::Unreachable:
            return probe.name + " did not accept the connection: is the device server running?";
    }
    return probe.name + " could not be opened";
}

}  // namespace

DeviceConnection::DeviceConnection(CliMachine& machine, const GlobalOptions& options,
                                   Console& console)
    : machine_(machine), options_(options), console_(console) {}

DeviceConnection::~DeviceConnection() {
    // Only a prepared link has a port to close; a run that failed before Prepare finished has no
    // CXmit.
    if (xmit_) {
        xmit_->ClosePort();
    }
}

ExitCode DeviceConnection::Prepare() {
    // Makes Prepare safe to call again: Connect calls it each time, and a second call must not
    // rebuild the stack under an open port.
    if (xmit_) {
        return ExitCode::Success;
    }
    // The simulated device's port goes first, ahead of the ports named with --port, so it is tried
    // before them.
    std::vector<std::string> preferred;
    if (options_.simulateModel) {
        std::string error;
        const std::optional<std::string> port =
            machine_.SimulateDevice(*options_.simulateModel, error);
        if (!port) {
            return console_.Fail(ExitCode::Usage, "no simulated device: " + error);
        }
        preferred.push_back(*port);
    }
    preferred.insert(preferred.end(), options_.ports.begin(), options_.ports.end());
    // With no named ports, the machine's own catalogue is scanned, as the window does; otherwise a
    // catalogue holding only those names is used.
    scansMachine_ = preferred.empty();
    if (scansMachine_) {
        catalogue_ = machine_.Catalogue();
    } else {
        catalogue_ = std::make_unique<NamedPortCatalogue>(std::move(preferred));
    }
    SerialPort* port = &machine_.Port();
    // The tracing port sits beneath the activity port, so every frame is traced, including those
    // sent while a wait is being reported.
    if (options_.trace) {
        tracing_ =
            std::make_unique<TracingPort>(machine_.Port(), machine_.Time(),
                                          [this](std::string_view line) { console_.Trace(line); });
        port = tracing_.get();
    }
    activity_ = std::make_unique<ActivityPort>(*port, machine_.Time(), [this](Milliseconds waited) {
        console_.ShowActivity("waiting for the device", waited);
    });
    // CXmit reaches the port only through the activity port, so every wait for the device shows on
    // the console.
    xmit_ = std::make_unique<CXmit>(*activity_, *catalogue_, machine_.Time());
    return ExitCode::Success;
}

ExitCode DeviceConnection::Connect() {
    if (const ExitCode prepared = Prepare(); prepared != ExitCode::Success) {
        return prepared;
    }
    // One scan a run: a command that needs the device twice keeps the port it found.
    if (connected_ && xmit_->IsPortOpen()) {
        return ExitCode::Success;
    }
    const PortScan scan = xmit_->FindDevice();
    connected_ = static_cast<bool>(scan);
    return connected_ ? ExitCode::Success : NoDeviceFound(scan);
}

// The identity and port number are read before polling, because a later probe replaces what CXmit
// reports.
std::optional<std::string> DeviceConnection::FindAfterRestart() {
    // Another device that happens to answer, here or on another port, must never pass for the
    // one that was updated.
    const DeviceIdentity before = xmit_->Identity();
    const std::uint8_t number = xmit_->PortNumber();
    const std::string name = PortName();
    Clock& clock = machine_.Time();
    const Milliseconds start = clock.Now();
    std::optional<PortProbe> probe;
    for (;;) {
        // Asks the same port number each time rather than scanning, so a device on another port
        // can never be taken for this one.
        probe = xmit_->ProbePort(number);
        if (probe && probe->found) {
            break;
        }
        console_.ShowActivity("searching for the device on " + name, clock.Now() - start);
        // The limit is checked after a failed probe, so a device that answers just as the time
        // runs out is still accepted.
        if (clock.Now() - start >= kRestartWait) {
            // The reason is added only when the port did not open, for example " (COM3 is busy:
            // ...)"; a port that opened but stayed silent needs no further words.
            const bool opened = !probe || probe->opening == PortOpenResult::Opened;
            return "the device did not answer again on " + name +
                   (opened ? "" : " (" + WhyNoDevice(*probe) + ")");
        }
        clock.Sleep(kRestartRetry);
    }
    // Clears the link-lost flag set during the silence, so the next Check does not report the
    // restart as a failure.
    xmit_->TakeLinkLost();  // the silence while it restarted is over
    const DeviceIdentity& after = xmit_->Identity();
    if (after.ModelCode != before.ModelCode || after.HardwareVersion != before.HardwareVersion) {
        // The port is closed so that no later command of this run talks to the wrong device.
        xmit_->ClosePort();
        return "a different device answered on " + name + " (model " + ModelText(after.ModelCode) +
               ", hardware " + std::to_string(after.HardwareVersion) + " instead of model " +
               ModelText(before.ModelCode) + ", hardware " +
               std::to_string(before.HardwareVersion) + ")";
    }
    return std::nullopt;
}

ExitCode DeviceConnection::NoDeviceFound(const PortScan& scan) {
    std::string text;
    bool silent = false;
    bool forbidden = false;
    // Ports named with --port are always explained; other ports only when busy or forbidden. For
    // example, a named port that opened but stayed silent gives "no device found: no device
    // answered on A; check that the device is powered and cabled".
    for (const PortProbe& probe : scan.tried) {
        const bool named = std::find(options_.ports.begin(), options_.ports.end(), probe.name) !=
                           options_.ports.end();
        // Others only when the user can do something about them: the machine's other ports
        // are mostly lines with nothing on them.
        if (named || probe.opening == PortOpenResult::Busy ||
            probe.opening == PortOpenResult::PermissionDenied) {
            text += (text.empty() ? "no device found: " : "; ") + WhyNoDevice(probe);
            silent = silent || probe.opening == PortOpenResult::Opened;
            forbidden = forbidden || probe.opening == PortOpenResult::PermissionDenied;
        }
    }
    // Nothing listed means that only unnamed ports that opened, or failed in some other way, were
    // tried, so the general advice is given instead.
    if (text.empty()) {
        return console_.Fail(ExitCode::NoDevice,
                             "no device answered on any serial port; check that it is powered "
                             "and cabled, or name its port with --port PORT");
    }
    if (silent) {
        text += "; check that the device is powered and cabled";
    }
    if (forbidden) {
        // Serial ports belong to the dialout group on the usual Linux systems.
        text +=
            "; add your user to the dialout group (sudo usermod -aG dialout $USER) and log in "
            "again";
    }
    return console_.Fail(ExitCode::NoDevice, text);
}

std::string DeviceConnection::PortName() const {
    // "?" stands in when the catalogue has no name for the number.
    return catalogue_->PortName(xmit_->PortNumber()).value_or("?");
}

ExitCode DeviceConnection::Check(bool accepted, std::string_view doing) {
    // A lost link is reported before a refusal, because a request that gets no answer also comes
    // back as not accepted.
    if (xmit_->TakeLinkLost()) {
        if (!xmit_->IsPortOpen()) {
            // Only a port that failed closes itself: an adapter pulled, a device server gone.
            return console_.Fail(ExitCode::DeviceFailed,
                                 PortName() + " went away while " + std::string(doing) +
                                     "; check the cable or adapter, then run the command again");
        }
        return console_.Fail(ExitCode::DeviceFailed,
                             "the device stopped answering while " + std::string(doing) +
                                 "; check the cable and power, then run the command again");
    }
    if (!accepted) {
        return console_.Fail(ExitCode::DeviceFailed,
                             "the device refused a request while " + std::string(doing));
    }
    return ExitCode::Success;
}

}  // namespace vemo
