#include "sim/simulated_line.h"

namespace vemo {

// Without pseudo-terminals there is no line that the programs' serial code could open.
std::unique_ptr<SimulatedLine> StartSimulatedLine(std::uint8_t /*model*/, std::string& error) {
    error = "this system has no pseudo-terminals to put a simulated device on";
    return nullptr;
}

}  // namespace vemo
