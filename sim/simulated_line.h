#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vemo {

// A simulated device that the programs' own serial code opens like a real port (--simulate).
// It answers until this object is destroyed.
class SimulatedLine {
public:
    virtual ~SimulatedLine() = default;
    // The name to open, for example /dev/pts/3.
    virtual const std::string& PortName() const = 0;
};

// Starts the device a program's --simulate MODEL asks for. Nothing, with `error` saying why,
// when the system cannot make the line.
std::unique_ptr<SimulatedLine> StartSimulatedLine(std::uint8_t model, std::string& error);

}  // namespace vemo
