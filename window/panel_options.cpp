#include "window/panel_options.h"

#include "link/device_model.h"
#include "session/product_version.h"

namespace vemo {

std::string PanelUsage() {
    return "usage: vemo-panel [--port PORT]... [--simulate " + KnownModelsText("|") +
           "]\n"
           "  --port PORT       a port to try before the machine's own (repeatable): a serial\n"
           "                    device, or a device server's socket://HOST:PORT (raw TCP) or\n"
           "                    rfc2217://HOST:PORT (Telnet, sets the line to 115200 8N1).\n"
           "                    Neither is encrypted or authenticated: across an untrusted\n"
           "                    network, use a VPN or an SSH tunnel\n"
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
