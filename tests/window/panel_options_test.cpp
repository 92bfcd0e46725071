/*
 * Checks the panel's command-line parser and its help text. ParsePanelOptions fills a
 * PanelOptions; when it refuses the arguments it returns false and leaves a non-empty reason in
 * the error string. The cases mix the "--opt value" and "--opt=value" spellings.
 */
#include "window/panel_options.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(PanelOptions, PortsKeepTheirOrderAndSimulateTakesAModel) {
    PanelOptions options;
    std::string error;
    ASSERT_TRUE(ParsePanelOptions(
        {"--port", "/dev/ttyUSB1", "--simulate=0x78", "--port=/dev/ttyS0"}, options, error));
    // Repeated --port options pile up in the order given, whichever spelling each one uses.
    EXPECT_EQ(options.ports, (std::vector<std::string>{"/dev/ttyUSB1", "/dev/ttyS0"}));
    EXPECT_EQ(options.simulateModel, 0x78);
}

TEST(PanelOptions, BadOptionsAreRefusedWithAReason) {
    // An empty value after "=" is refused on its own. It does not take the next argument, so
    // "0x78" never rescues it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--simulate", "0x99"},
                                                 {"--port"},
                                                 {"--bogus"},
                                                 {"--version=2"},
                                                 {"--simulate=", "0x78"}}) {
        PanelOptions options;
        std::string error;
        EXPECT_FALSE(ParsePanelOptions(args, options, error));
        EXPECT_FALSE(error.empty());
    }
    PanelOptions options;
    std::string error;
    // One case is repeated to pin down the exact wording of the reason.
    EXPECT_FALSE(ParsePanelOptions({"--simulate", "0x99"}, options, error));
    EXPECT_EQ(error, "--simulate takes 0x82 or 0x78");
}

TEST(PanelOptions, UsageNamesTheModelsSimulateTakes) {
    // rfind with position 0 returns 0 only when the usage text begins with this line, so only the
    // first line is fixed.
    EXPECT_EQ(PanelUsage().rfind("usage: vemo-panel [--port PORT]... [--simulate 0x82|0x78]\n", 0),
              0u)
        << PanelUsage();
}

}  // namespace
}  // namespace vemo
