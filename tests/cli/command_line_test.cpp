// The command line itself: help, and usage errors that send nothing.
#include <gtest/gtest.h>

#include "cli_rig.h"

namespace vemo::test {
namespace {

class CommandLineTest : public CliTest {};

// Each command's help must start with its usage line, equal what help COMMAND prints, and contain
// no '{', which would be a model phrase left unfilled.
TEST_F(CommandLineTest, HelpForTheToolAndForEachCommand) {
    const VemoResult general = Vemo({"--help"});
    EXPECT_EQ(general.exit, 0);
    // rfind with position 0 returns 0 only when the text starts with the prefix, so this is a
    // prefix check.
    EXPECT_EQ(general.out.rfind("usage: vemo [global options] COMMAND", 0), 0u) << general.out;
    for (const char* command :
         {"scan", "ports", "get", "set", "save", "load", "diff", "iq", "firmware", "restart"}) {
        SCOPED_TRACE(command);
        const VemoResult help = Vemo({command, "--help"});
        EXPECT_EQ(help.exit, 0);
        EXPECT_EQ(help.out.rfind(std::string("usage: vemo ") + command, 0), 0u) << help.out;
        EXPECT_EQ(Vemo({"help", command}).out, help.out);
        EXPECT_EQ(help.out.find('{'), std::string::npos) << "a model phrase left unfilled";
    }
}

// An empty command stands for the general help. The phrases include their line breaks, so they
// check the wrapping of the help text as well as its words.
TEST_F(CommandLineTest, HelpNamesEachModelsOwnWays) {
    const std::vector<std::pair<std::string, std::string>> phrases = {
        {"", "the IQ calibration table (model 0x78, hardware 3 or later)\n"},
        {"", "use a simulated device of model 0x82 or 0x78 instead\n"},
        {"",
         "diff's files, 0x82 or 0x78 (default:\n                    from the extension, "
         ".koralin or .tmc)\n"},
        {"save", "does: .koralin (model 0x82) or .tmc (model 0x78) is added unless"},
        {"set", "defaults (on model 0x82\n              with the logo"},
        {"iq", "The IQ calibration table of model 0x78 from hardware version 3:\n"},
    };
    for (const auto& [command, phrase] : phrases) {
        const VemoResult help = Vemo(command.empty() ? std::vector<std::string>{"--help"}
                                                     : std::vector<std::string>{command, "--help"});
        EXPECT_NE(help.out.find(phrase), std::string::npos) << phrase << " in\n" << help.out;
    }
    // A model other than the two accepted is named in the error together with the ones that are
    // accepted.
    EXPECT_EQ(Vemo({"--simulate", "0x99", "scan"})
                  .err.rfind("vemo: --simulate takes 0x82 or 0x78, not 0x99", 0),
              0u);
}

// A device is attached so that any command reaching a port would find it; openAttempts staying
// empty shows that no usage error opened a port.
TEST_F(CommandLineTest, UsageErrorsExitWith2AndTouchNoPort) {
    machine.AddDevice("ttyUSB0", {0x82, 22, 0, 0, true});
    // Covers a missing command or argument, surplus arguments, options a command does not take, a
    // value given where none is taken or missing where one is, and unknown languages or models.
    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"frobnicate"},
        {"get", "--all"},
        {"scan", "extra"},
        {"set"},
        {"save"},
        {"diff", "a", "b", "c"},
        {"iq", "show", "file"},
        {"iq", "save"},
        {"firmware", "flash"},
        {"firmware", "check", "--no-backup"},
        {"iq", "save", "points", "--no-backup"},
        {"get", "--lossy"},
        {"--lang", "XX", "scan"},
        {"--simulate", "0x99", "scan"},
        {"--port"},
        {"--file", "a.tmc", "scan"},
        {"--model", "0x78", "get"},
        {"--file", "a.tmc", "set", "--defaults", "lcn=1"},
        {"get", "--colour"},
        {"--port=", "get"},
        {"--json=yes", "scan"},
        {"scan", "--all=1"},
        {"--lang=XX", "scan"},
    };
    for (const std::vector<std::string>& args : wrong) {
        SCOPED_TRACE(testing::PrintToString(args));
        const VemoResult result = Vemo(args);
        EXPECT_EQ(result.exit, 2);
        // Every message starts with the tool's prefix.
        EXPECT_EQ(result.err.rfind("vemo: ", 0), 0u) << result.err;
    }
    EXPECT_TRUE(machine.bus.openAttempts.empty());
    // An option that exists, but not for this command, points to that command's own help.
    EXPECT_EQ(Vemo({"scan", "--force"}).err,
              "vemo: scan does not take --force; see vemo scan --help\n");
}

// The JSON output is a start line with the build's version, one line for each device, and a done
// line with the exit code.
TEST_F(CommandLineTest, GlobalOptionsMayFollowTheCommand) {
    machine.AddDevice("ttyUSB0", {0x78, 23, 0, 3, true});
    const VemoResult result = Vemo({"scan", "--json", "--port", "ttyUSB0"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(
        result.out,
        "{\"type\":\"start\",\"version\":1,\"vemo\":\"" VEMO_PRODUCT_VERSION
        "\"}\n{\"type\":\"device\",\"port\":\"ttyUSB0\",\"model\":\"0x78\",\"software\":\"2.3\","
        "\"hardware\":3}\n{\"type\":\"done\",\"exit\":0}\n");
}

TEST_F(CommandLineTest, AValueMayFollowItsOptionAfterAnEqualsSign) {
    machine.AddDevice("ttyUSB0", {0x78, 23, 0, 3, true});
    machine.AddDevice("ttyUSB1", {0x82, 22, 0, 0, true});
    // The second "=" belongs to the value.
    const VemoResult result = Vemo({"--port=ttyUSB1", "scan", "--base-dir=a=b", "--lang=it"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out.rfind("ttyUSB1: model 0x82", 0), 0u) << result.out;
    // Only the named port is opened, although ttyUSB0 also has a device.
    EXPECT_EQ(machine.bus.openAttempts, std::vector<std::string>{"ttyUSB1"});
    EXPECT_EQ(Vemo({"--json=1", "scan"}).err, "vemo: --json takes no value; see vemo --help\n");
}

TEST_F(CommandLineTest, VemoPortNamesThePortUnlessTheCommandLineDoes) {
    machine.AddDevice("ttyUSB0", {0x78, 23, 0, 3, true});
    machine.AddDevice("ttyUSB1", {0x82, 22, 0, 0, true});
    // The environment's port stands in for --port when the command line names none; --port and
    // --simulate both override it.
    machine.environmentPort = "ttyUSB1";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string port;
    } cases[] = {
        {"the environment's port alone", {"scan"}, "ttyUSB1"},
        {"--port wins", {"--port", "ttyUSB0", "scan"}, "ttyUSB0"},
        {"--simulate wins", {"--simulate", "0x78", "scan"}, "sim2"},
    };
    // Two devices were added before, so the simulated device of the third case is attached as
    // sim2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine.bus.openAttempts.clear();
        const VemoResult result = Vemo(c.args);
        EXPECT_EQ(result.exit, 0) << result.err;
        EXPECT_EQ(machine.bus.openAttempts, std::vector<std::string>{c.port});
    }
}

// VEMO_PRODUCT_VERSION comes from the build; --version after a command, with --json, still gives
// only the version, wrapped in start and done lines.
TEST_F(CommandLineTest, VersionFromTheBuild) {
    EXPECT_EQ(Vemo({"--version"}).out, "vemo " VEMO_PRODUCT_VERSION "\n");
    EXPECT_EQ(Vemo({"get", "--version", "--json"}).out,
              "{\"type\":\"start\",\"version\":1,\"vemo\":\"" VEMO_PRODUCT_VERSION
              "\"}\n{\"type\":\"version\",\"version\":\"" VEMO_PRODUCT_VERSION
              "\"}\n{\"type\":\"done\",\"exit\":0}\n");
}

}  // namespace
}  // namespace vemo::test
