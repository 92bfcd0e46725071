// ports: the ports the scan tries, what the system says about each, and where the device
// answered.
#include <algorithm>
#include <cstdio>

#include "cli/commands.h"

namespace vemo {

namespace {

std::string HexId(std::uint16_t id) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", static_cast<unsigned>(id));
    return text;
}

// What the system says about a port, in a line's words and as JSON members.
std::string Describe(const PortDescription& port, JsonObject& json) {
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (!part.empty()) {
            text += (text.empty() ? "" : ", ") + part;
        }
    };
    add(port.description);
    add(port.manufacturer);
    json.String("description", port.description).String("manufacturer", port.manufacturer);
    if (port.vendorId && port.productId) {
        add("USB " + HexId(*port.vendorId) + ":" + HexId(*port.productId));
    }
    if (port.vendorId) {
        json.String("vendor", HexId(*port.vendorId));
    }
    if (port.productId) {
        json.String("product", HexId(*port.productId));
    }
    if (!port.serialNumber.empty()) {
        add("serial " + port.serialNumber);
    }
    json.String("serial", port.serialNumber);
    return text;
}

}  // namespace

ExitCode RunPorts(CommandContext& context) {
    DeviceConnection& device = context.device;
    if (const ExitCode prepared = device.Prepare(); prepared != ExitCode::Success) {
        return prepared;
    }
    // The scan refreshes the catalogue, so the list below is the one it numbered.
    const bool found = static_cast<bool>(device.Xmit().FindDevice());
    device.Xmit().ClosePort();
    const std::vector<PortDescription> known = device.Machine().PortDescriptions();
    bool any = false;
    for (int number = 0; number < 256; ++number) {
        const std::optional<std::string> name =
            device.Catalogue().PortName(static_cast<std::uint8_t>(number));
        if (!name) {
            break;
        }
        const auto described = std::find_if(
            known.begin(), known.end(), [&](const PortDescription& p) { return p.name == *name; });
        const bool answered = found && device.Xmit().PortNumber() == number;
        // On Windows the scan tries every COM number; only the ports the system has are shown.
        if (device.ScansTheMachine() && described == known.end() && !answered) {
            continue;
        }
        JsonObject json;
        json.String("type", "port").Number("number", number).String("name", *name);
        const std::string about =
            Describe(described == known.end() ? PortDescription() : *described, json);
        json.Bool("answered", answered);
        const std::string line = std::to_string(number) + "  " + *name +
                                 (about.empty() ? "" : "  " + about) +
                                 (answered ? "  <- the device answered here" : "");
        any = true;
        context.console.Result(line + "\n", json);
    }
    if (!any) {
        context.console.Note("no serial ports");
    } else if (!found) {
        context.console.Note("no device answered on these ports");
    }
    return ExitCode::Success;
}

}  // namespace vemo
