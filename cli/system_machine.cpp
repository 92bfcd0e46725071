/*
 * Supplies `vemo` with the real machine. Once SimulateDevice has built an in-process device, Port
 * and Time hand out its port and virtual clock; otherwise they hand out the PortByName over serial
 * and network ports and the steady clock. A simulated line, when it can be started, is reached
 * through the ordinary ports by its name.
 */
#include "cli/system_machine.h"

#include <cstdlib>

#include "sim/sim_options.h"

namespace vemo {

SystemMachine::SystemMachine() = default;

SystemMachine::~SystemMachine() {
    // The port is closed before the simulated device's line goes away.
    port_.Close();
}

SerialPort& SystemMachine::Port() {
    if (inProcess_) {
        return inProcess_->port;
    }
    return port_;
}

Clock& SystemMachine::Time() {
    if (inProcess_) {
        return inProcess_->clock;
    }
    return clock_;
}

std::unique_ptr<PortCatalogue> SystemMachine::Catalogue() {
    return serial_.Catalogue({});
}

namespace {
constexpr const char* kInProcessPortName = "simulated";
}  // namespace

SystemMachine::InProcessDevice::InProcessDevice(std::uint8_t model)
    : device(SimulatedIdentity(model)) {
    // Registers the device under the name that SimulateDevice returns, so opening that name
    // reaches it.
    bus.AddPort(kInProcessPortName, &device);
}

std::optional<std::string> SystemMachine::EnvironmentPort() {
    const char* port = std::getenv("VEMO_PORT");
    // An unset or empty variable counts as no port.
    if (port == nullptr || *port == '\0') {
        return std::nullopt;
    }
    return port;
}

std::optional<std::string> SystemMachine::SimulateDevice(std::uint8_t model, std::string& error) {
    // A simulated line of its own is preferred. Only when it cannot start does the in-process
    // device take over, and its error is cleared because the fallback succeeded.
    simulated_ = StartSimulatedLine(model, error);
    if (simulated_) {
        return simulated_->PortName();
    }
    inProcess_ = std::make_unique<InProcessDevice>(model);
    error.clear();
    return kInProcessPortName;
}

}  // namespace vemo
