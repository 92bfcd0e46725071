#include "cli/system_machine.h"

namespace vemo {

SystemMachine::SystemMachine() = default;

SystemMachine::~SystemMachine() {
    // The port is closed before the simulated device's line goes away.
    port_.Close();
}

std::unique_ptr<PortCatalogue> SystemMachine::Catalogue() {
    return serial_.Catalogue({});
}

std::optional<std::string> SystemMachine::SimulateDevice(std::uint8_t model, std::string& error) {
    simulated_ = StartSimulatedLine(model, error);
    if (!simulated_) {
        return std::nullopt;
    }
    return simulated_->PortName();
}

}  // namespace vemo
