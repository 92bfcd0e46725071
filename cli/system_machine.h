#pragma once

#include <memory>

#include "cli/cli_machine.h"
#include "link/port_by_name.h"
#include "platform/system_serial.h"
#include "sim/simulated_line.h"

namespace vemo {

// The machine `vemo` runs on: its serial ports, network ports through its sockets, its monotonic
// clock, and a simulated device on a line of its own for --simulate.
class SystemMachine final : public CliMachine {
public:
    SystemMachine();
    ~SystemMachine() override;

    SerialPort& Port() override { return port_; }
    Clock& Time() override { return clock_; }
    std::unique_ptr<PortCatalogue> Catalogue() override;
    std::optional<std::string> SimulateDevice(std::uint8_t model, std::string& error) override;

private:
    SteadyClock clock_;
    SystemSerial serial_;
    NetworkPort networkPort_{clock_};
    PortByName port_{serial_.Port(), networkPort_};
    std::unique_ptr<SimulatedLine> simulated_;
};

}  // namespace vemo
