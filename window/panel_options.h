#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vemo {

// vemo-panel's command line: where to look for the device before the machine's own ports.
struct PanelOptions {
    std::vector<std::string> ports;             // --port PORT, tried first, in order
    std::optional<std::uint8_t> simulateModel;  // --simulate MODEL, a known model code
    bool help = false;
    bool version = false;
};

// What vemo-panel prints for --help and after an option it does not take.
std::string PanelUsage();
// What vemo-panel prints for --version: its name and the version the build defines.
std::string PanelVersion();

bool ParsePanelOptions(const std::vector<std::string>& args, PanelOptions& options,
                       std::string& error);

}  // namespace vemo
