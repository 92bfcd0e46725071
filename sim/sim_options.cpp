/*
 * Turns the simulator's command-line arguments into SimOptions, rejecting a bad model code or
 * version byte with a message, and gives the default identity for each model.
 */
#include "sim/sim_options.h"

#include <charconv>
#include <cstring>

#include "session/option_argument.h"

namespace vemo {

namespace {
bool ParseByte(const std::string& text, std::uint8_t& value) {
    unsigned parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // Decimal only, and the whole text must be consumed: "0x10" stops at 'x' and fails, an empty
    // string fails, and 256 fails the range check.
    if (ec != std::errc() || ptr != end || parsed > 255) {
        return false;
    }
    value = static_cast<std::uint8_t>(parsed);
    return true;
}
}  // namespace

SimIdentity SimulatedIdentity(std::uint8_t model) {
    SimIdentity identity;
    identity.ModelCode = model;
    // Every code other than kModel82 gets the 0x78 defaults.
    identity.SoftwareVersion = model == kModel82 ? 22 : 23;
    identity.HardwareVersion = model == kModel82 ? 0 : 3;
    return identity;
}

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                     std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        // The listed options take a value; any other option that arrives with a value, or without
        // the value it needs, falls through to the final error branch.
        const std::optional<GivenOption> option =
            NextOption(args, i, {"--model", "--sw", "--hw"}, error);
        if (!option) {
            return false;
        }
        const std::string& name = option->name;
        const std::optional<std::string>& value = option->value;
        // Help does not stop parsing, so a bad option later on still fails the whole parse.
        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--paced") {
            options.paced = true;
        } else if (name == "--model" && value) {
            if (!ParseModelCode(*value, options.identity.ModelCode)) {
                error = "--model takes 0x82 or 0x78";
                return false;
            }
        } else if ((name == "--sw" || name == "--hw") && value) {
            // A later occurrence of an option overwrites an earlier one.
            std::uint8_t& version = name == "--sw" ? options.identity.SoftwareVersion
                                                   : options.identity.HardwareVersion;
            if (!ParseByte(*value, version)) {
                error = name + " takes a number from 0 to 255";
                return false;
            }
        } else {
            error = "unknown or incomplete option " + name;
            return false;
        }
    }
    return true;
}

}  // namespace vemo
