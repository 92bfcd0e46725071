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

    const test::ProgramRun refused = RunProgram("--port " + line.Path() + " set frequency=10");
    line.Stop();
    EXPECT_EQ(refused.exit, 6);
    EXPECT_EQ(refused.out,
              "vemo: frequency=10: Enter an integer between 47000 and 862000. Nothing was "
              "written.\n");

    ParameterSet held;
    BlockImage image;
    ASSERT_EQ(ParseParameterBlock(kModel82, device.parameterBlock, held, image),
              BlockOutcome::Complete);
    EXPECT_EQ(held.Frequency, 514000);
    EXPECT_EQ(held.ServiceName, u"On Air");
}

TEST(VemoProgram, SaysThatANamedPortDoesNotExist) {
    const test::ProgramRun run = RunProgram("--port /dev/nonexistent-vemo-port get");
    EXPECT_EQ(run.exit, 3);
    EXPECT_NE(run.out.find("no device found: /dev/nonexistent-vemo-port does not exist"),
              std::string::npos)
        << run.out;
}

}  // namespace
}  // namespace vemo
