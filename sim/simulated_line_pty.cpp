/*
 * Puts a simulated device with the identity of the requested model behind a pseudo-terminal, whose
 * path the programs' serial code opens like a real port; the returned object owns both.
 */
#include "sim/pty_device.h"
#include "sim/sim_options.h"
#include "sim/simulated_line.h"

namespace vemo {

namespace {

class PtySimulatedLine final : public SimulatedLine {
public:
    explicit PtySimulatedLine(std::uint8_t model)
        : device_(SimulatedIdentity(model)), line_(device_, PtyDevice::Options{}) {}

    bool Start(std::string& error) {
        if (!line_.Start()) {
            error = line_.Error();
            return false;
        }
        return true;
    }
    const std::string& PortName() const override { return line_.Path(); }

private:
    SimDevice device_;
    // The line is built from device_, so it must stay declared after it: members are built in
    // declaration order.
    PtyDevice line_;
};

}  // namespace

std::unique_ptr<SimulatedLine> StartSimulatedLine(std::uint8_t model, std::string& error) {
    auto line = std::make_unique<PtySimulatedLine>(model);
    if (!line->Start(error)) {
        return nullptr;
    }
    return line;
}

}  // namespace vemo
