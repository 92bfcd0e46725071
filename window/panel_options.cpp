/*
 * Builds the usage and version texts and turns vemo-panel's arguments into PanelOptions.
 * ParsePanelOptions walks the arguments with NextOption, which is told that only --port and
 * --simulate take a value, and fills the options one argument at a time. It stops at the first bad
 * argument, so `options` may already hold what came before it. An empty argument list succeeds
 * with the defaults.
 */
#include "window/panel_options.h"

#include "link/device_model.h"
#include "session/option_argument.h"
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
           "  --version         print the version and exit\n"
           "A value may also follow its option after \"=\": --port=PORT.\n";
}

std::string PanelVersion() {
    return "vemo-panel " + std::string(kProductVersion) + "\n";
}

bool ParsePanelOptions(const std::vector<std::string>& args, PanelOptions& options,
                       std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<GivenOption> option =
            NextOption(args, i, {"--port", "--simulate"}, error);
        // NextOption was handed `error`, so this return passes on whatever it wrote there.
        if (!option) {
            return false;
        }
        const std::string& name = option->name;
        const std::optional<std::string>& value = option->value;
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--port" && value) {
            options.ports.push_back(*value);
        } else if (name == "--simulate" && value) {
            std::uint8_t model = 0;
            if (!ParseModelCode(*value, model)) {
                error = "--simulate takes " + KnownModelsText(" or ");
                return false;
            }
            // A second --simulate replaces the first; --port values add up in order instead.
            options.simulateModel = model;
        } else {
            error = "unknown or incomplete option " + name;
            return false;
        }
    }
    return true;
}

}  // namespace vemo
