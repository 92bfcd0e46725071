// The real `vemo` program over a pseudo-terminal: Qt Serial Port, the application object and
// the exit status as a shell sees them.
#include <gtest/gtest.h>

#include <string>

#include "link/device_identity.h"
#include "params/parameter_block.h"
#include "sim/pty_device.h"
#include "sim/sim_options.h"
#include "support/program_run.h"

namespace vemo {
namespace {

// Runs the built vemo program with one argument string; the quoted 'service-name=On Air' below
// shows the string is split like shell words, so quotes keep a value with spaces as one argument.
test::ProgramRun RunProgram(const std::string& arguments) {
    return test::RunProgram(VEMO_PATH, arguments);
}

TEST(VemoProgram, SetsAParameterOnADeviceOverAPseudoTerminal) {
    SimDevice device(SimulatedIdentity(kModel82));
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();

    const test::ProgramRun set =
        RunProgram("--port " + line.Path() + " set frequency=514000 'service-name=On Air'");
    EXPECT_EQ(set.exit, 0) << set.out;
    EXPECT_EQ(set.out, "frequency = 514000 kHz\nservice-name = \"On Air\"\n");

    // Frequency 10 lies below the range 47000 to 862000, so the set is refused with exit 6 and
    // nothing reaches the device.
    const test::ProgramRun refused = RunProgram("--port " + line.Path() + " set frequency=10");
    // The line is stopped before the device's block is parsed, so the simulator no longer serves
    // requests while its state is read.
    line.Stop();
    EXPECT_EQ(refused.exit, 6);
    EXPECT_EQ(refused.out,
              "vemo: frequency=10: Enter an integer between 47000 and 862000. Nothing was "
              "written.\n");

    // The block must still hold the first run's values: the refused frequency=10 left 514000 in
    // place.
    ParameterSet held;
    BlockImage image;
    ASSERT_EQ(ParseParameterBlock(kModel82, device.parameterBlock, held, image),
              BlockOutcome::Complete);
    EXPECT_EQ(held.Frequency, 514000);
    EXPECT_EQ(held.ServiceName, u"On Air");
}

TEST(VemoProgram, SaysThatANamedPortDoesNotExist) {
    const test::ProgramRun run = RunProgram("--port /dev/nonexistent-vemo-port get");
    // A port that does not exist ends with exit 3 and names the path.
    EXPECT_EQ(run.exit, 3);
    EXPECT_NE(run.out.find("no device found: /dev/nonexistent-vemo-port does not exist"),
              std::string::npos)
        << run.out;
}

TEST(VemoProgram, PortsMarksThePseudoTerminalTheDeviceAnsweredOn) {
    SimDevice device(SimulatedIdentity(kModel78));
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();
    const test::ProgramRun run = RunProgram("--port=" + line.Path() + " ports");
    line.Stop();
    EXPECT_EQ(run.exit, 0);
    // The line lists the port's index, two spaces, its path and the marker for the port where the
    // device answered.
    EXPECT_EQ(run.out, "0  " + line.Path() + "  <- the device answered here\n");
}

TEST(VemoProgram, TakesThePortFromVemoPortUnlessTheCommandLineNamesOne) {
    SimDevice device(SimulatedIdentity(kModel82));
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();
    const std::string missing = "/dev/nonexistent-vemo-port";
    // Each case sets VEMO_PORT to `environment`, runs `arguments`, and expects `exit` and the path
    // `port` somewhere in the output.
    struct Case {
        const char* name;
        std::string environment;
        std::string arguments;
        int exit;
        std::string port;  // named in what vemo says
    } cases[] = {
        {"VEMO_PORT alone", line.Path(), "scan", 0, line.Path()},
        {"--port=PATH wins", missing, "--port=" + line.Path() + " scan", 0, line.Path()},
        {"--port PATH wins", line.Path(), "--port " + missing + " scan", 3, missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The VEMO_PORT assignment comes before the program path, so it applies to that one run
        // only.
        const test::ProgramRun run =
            test::RunProgram("VEMO_PORT=" + c.environment + " " + VEMO_PATH, c.arguments);
        EXPECT_EQ(run.exit, c.exit) << run.out;
        EXPECT_NE(run.out.find(c.port), std::string::npos) << run.out;
    }
    line.Stop();
}

}  // namespace
}  // namespace vemo
