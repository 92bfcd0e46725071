// Qt Serial Port on real files of this machine: why a port does not open.
#include "platform/qt_serial_port.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "sim/pty_device.h"
#include "support/temp_folder.h"

namespace vemo {
namespace {

TEST(QtSerialPortOpen, SaysWhyAFileIsNoPortToOpen) {
    const test::TempFolder folder;
    const std::filesystem::path plain = folder.Path() / "plain";
    test::WriteText(plain, "not a port");
    const struct {
        const char* what;
        std::string name;
        PortOpenResult expected;
    } cases[] = {
        {"missing", "/dev/nonexistent-vemo-port", PortOpenResult::DoesNotExist},
        {"plain file", plain.string(), PortOpenResult::NotASerialDevice},
    };
    for (const auto& c : cases) {
        QtSerialPort port;
        EXPECT_EQ(port.Open(c.name), c.expected) << c.what;
        EXPECT_FALSE(port.IsOpen()) << c.what;
    }
}

// The pseudo-terminal belongs to this user, so a refusal can only come from the holder's lock.
TEST(QtSerialPortOpen, APseudoTerminalHeldByAnotherPortIsBusyUntilReleased) {
    SimDevice device;
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();
    QtSerialPort holder;
    ASSERT_EQ(holder.Open(line.Path()), PortOpenResult::Opened);
    QtSerialPort second;
    EXPECT_EQ(second.Open(line.Path()), PortOpenResult::Busy);
    EXPECT_FALSE(second.IsOpen());
    holder.Close();
    EXPECT_EQ(second.Open(line.Path()), PortOpenResult::Opened);
    second.Close();
    line.Stop();
}

// The simulator closing its end stands for a pulled USB adapter: a read must not keep coming
// back empty until a time-out, it must say the port is gone.
TEST(QtSerialPortIo, APortWhoseFarEndVanishedClosesOnTheFirstRead) {
    SimDevice device;
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();
    QtSerialPort port;
    ASSERT_EQ(port.Open(line.Path()), PortOpenResult::Opened);
    EXPECT_FALSE(port.ReadByte());
    EXPECT_TRUE(port.IsOpen()) << "a quiet line is no gone port";
    line.Stop();
    EXPECT_FALSE(port.ReadByte());
    EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace vemo
