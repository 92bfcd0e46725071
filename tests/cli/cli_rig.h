/*
 * Test scaffolding for the vemo command line: a CliMachine whose ports are in-process ports on a
 * SimBus driven by a virtual clock, and a fixture that runs RunVemo with captured output streams
 * in a temporary folder. Tests add devices to the machine, run commands through Vemo and inspect
 * the block a device holds through Held and DeviceBlock.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_machine.h"
#include "cli/run_vemo.h"
#include "firmware/firmware_rig.h"
#include "link/command_codes.h"
#include "params/parameter_block.h"
#include "platform/named_port_catalogue.h"
#include "sim/in_process_port.h"
#include "sim/sim_options.h"

namespace vemo::test {

// A simulated machine for `vemo`: simulated devices on in-process ports, on a virtual clock.
class TestMachine final : public CliMachine {
public:
    SerialPort& Port() override { return port; }
    Clock& Time() override { return clock; }
    // A new catalogue is built on each call from machinePorts, so a port a test pushes later is
    // seen by the next run.
    std::unique_ptr<PortCatalogue> Catalogue() override {
        return std::make_unique<NamedPortCatalogue>(machinePorts);
    }
    std::vector<PortDescription> PortDescriptions() override { return portDescriptions; }
    std::optional<std::string> EnvironmentPort() override { return environmentPort; }
    // Names the port sim0, sim1, ... by the number of devices already attached, so after two
    // devices the next simulated one is sim2; it is not pushed to machinePorts, so scans do not
    // try it.
    std::optional<std::string> SimulateDevice(std::uint8_t model, std::string&) override {
        return Attach("sim" + std::to_string(devices.size()), SimulatedIdentity(model));
    }

    // A device of the machine's own on a new port.
    SimDevice& AddDevice(const std::string& portName, SimIdentity identity) {
        Attach(portName, identity);
        machinePorts.push_back(portName);
        return *devices.back();
    }

    VirtualClock clock;
    SimBus bus;
    InProcessPort port{bus, clock};
    std::vector<std::string> machinePorts;
    std::optional<std::string> environmentPort;  // VEMO_PORT
    std::vector<PortDescription> portDescriptions;
    std::vector<std::unique_ptr<SimDevice>> devices;

private:
    std::string Attach(const std::string& portName, SimIdentity identity) {
        devices.push_back(std::make_unique<SimDevice>(identity));
        bus.AddPort(portName, devices.back().get());
        return portName;
    }
};

struct VemoResult {
    int exit = -1;
    std::string out;
    std::string err;
};

// The block the window builds from these values for the model.
inline Bytes BuiltBlock(std::uint8_t model, ParameterSet set, BlockImage image = {}) {
    // Fails the test if the build refuses the values; the block is then cut to the length the
    // build reported.
    std::array<std::uint8_t, kBlockCapacity> block{};
    std::size_t length = 0;
    EXPECT_TRUE(BuildParameterBlock(model, set, image, block, length));
    return Bytes(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
}

// Runs `vemo` with `args` on the test's machine, in the test's folder.
class CliTest : public testing::Test {
protected:
    VemoResult Vemo(std::vector<std::string> args, bool terminal = false) {
        std::ostringstream out;
        std::ostringstream err;
        VemoResult result;
        result.exit =
            RunVemo(args, machine, CliStreams{out, err, terminal, terminal}, folder.Path());
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    // The model's block a device holds, as a parameter set.
    static ParameterSet Held(const SimDevice& device) {
        ParameterSet set;
        BlockImage image;
        EXPECT_EQ(ParseParameterBlock(device.identity.ModelCode, DeviceBlock(device), set, image),
                  BlockOutcome::Complete);
        return set;
    }
    static const std::vector<std::uint8_t>& DeviceBlock(const SimDevice& device) {
        // Model 0x82 keeps its block in parameterBlock; other models keep it in the
        // CurrentParameters object, which at() requires to exist.
        return device.identity.ModelCode == kModel82
                   ? device.parameterBlock
                   : device.objects.at(object_id::CurrentParameters);
    }

    TestMachine machine;
    TempFolder folder;
};

}  // namespace vemo::test
