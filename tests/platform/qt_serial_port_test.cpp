// Qt Serial Port on real files of this machine: why a port does not open.
#include "platform/qt_serial_port.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/pty_device.h"

namespace vemo {
namespace {

// A plain file of its own in the temporary folder, removed with the object.
class PlainFile {
public:
    PlainFile() : path_((std::filesystem::temp_directory_path() / "vemo-plain-XXXXXX").string()) {
        const int descriptor = mkstemp(path_.data());
        EXPECT_GE(descriptor, 0);
        if (descriptor >= 0) {
            close(descriptor);
        }
    }
    ~PlainFile() { std::filesystem::remove(path_); }
    PlainFile(const PlainFile&) = delete;
    PlainFile& operator=(const PlainFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

TEST(QtSerialPortOpen, SaysWhyAFileIsNoPortToOpen) {
    const PlainFile plain;
    const struct {
        const char* what;
        std::string name;
        PortOpenResult expected;
    } cases[] = {
        {"missing", "/dev/nonexistent-vemo-port", PortOpenResult::DoesNotExist},
        {"plain file", plain.Path(), PortOpenResult::NotASerialDevice},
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

}  // namespace
}  // namespace vemo
