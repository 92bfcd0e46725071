#include "cli/system_machine.h"

#include <cstdlib>

namespace vemo {

SystemMachine::SystemMachine() = default;

SystemMachine::~SystemMachine() {
    // The port is closed before the simulated device's line goes away.
    port_.Close();
}

std::unique_ptr<PortCatalogue> SystemMachine::Catalogue() {
    return std::make_unique<SystemPortCatalogue>(std::vector<std::string>{});
}

std::optional<std::string> SystemMachine::EnvironmentPort() {
    const char* port = std::getenv("VEMO_PORT");
    if (port == nullptr || *port == '\0') {
        return std::nullopt;
    }
    return port;
}

std::optional<std::string> SystemMachine::SimulateDevice(std::uint8_t model, std::string& error) {
    simulated_ = StartSimulatedLine(model, error);
    if (!simulated_) {
        return std::nullopt;
    }
    return simulated_->PortName();
}

}  // namespace vemo
