#pragma once

#include <memory>

#include "cli/cli_machine.h"
#include "link/port_by_name.h"
#include "platform/system_serial.h"
#include "sim/in_process_port.h"
#include "sim/simulated_line.h"

namespace vemo {

// The machine `vemo` runs on: its serial ports, network ports through its sockets, its monotonic
// clock, and a simulated device for --simulate: on a line of its own, which the serial code opens
// like a port, or in-process where the system has no such line (Windows has no pseudo-terminals).
class SystemMachine final : public CliMachine {
public:
    SystemMachine();
    ~SystemMachine() override;

    SerialPort& Port() override;
    Clock& Time() override;
    std::unique_ptr<PortCatalogue> Catalogue() override;
    std::vector<PortDescription> PortDescriptions() override { return serial_.Descriptions(); }
    std::optional<std::string> EnvironmentPort() override;
    std::optional<std::string> SimulateDevice(std::uint8_t model, std::string& error) override;

private:
    SteadyClock clock_;
    SystemSerial serial_;
    NetworkPort networkPort_{clock_};
    PortByName port_{serial_.Port(), networkPort_};
    std::unique_ptr<SimulatedLine> simulated_;

    // The simulated device in-process, on a virtual clock: its answers and time-outs take no time.
    struct InProcessDevice {
        explicit InProcessDevice(std::uint8_t model);
        SimDevice device;
        VirtualClock clock;
        SimBus bus;
        InProcessPort port{bus, clock};
    };
    std::unique_ptr<InProcessDevice> inProcess_;
};

}  // namespace vemo
