#include "window/panel_options.h"

#include "link/device_model.h"
#include "session/product_version.h"

namespace vemo {

std::string PanelUsage() {
    return "usage: vemo-panel [--port PATH]... [--simulate " + KnownModelsText("|") +
           "]\n"
           "  --port PATH       a serial device to try before the machine's own ports "
           "(repeatable)\n"
           "  --simulate MODEL  start a simulated device of that model on a pseudo-terminal and\n"
           "                    try it first\n"
           "  --version         print the version and exit\n";
}

std::string PanelVersion() {
    return "vemo-panel " + std::string(kProductVersion) + "\n";
}

bool ParsePanelOptions(const std::vector<std::string>& args, PanelOptions& options,
                       std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--port" && hasValue) {
            options.ports.push_back(args[++i]);
        } else if (arg == "--simulate" && hasValue) {
            std::uint8_t model = 0;
            if (!ParseModelCode(args[++i], model)) {
                error = "--simulate takes " + KnownModelsText(" or ");
                return false;
            }
            options.simulateModel = model;
        } else {
            error = "unknown or incomplete option " + arg;
            return false;
        }
    }
    return true;
}

}  // namespace vemo
