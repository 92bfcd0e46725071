// Network ports against a real ser2net in front of the simulator's pseudo-terminal: the line
// settings RFC 2217 makes, `vemo` through both URL forms, and a server that goes away.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

#include "firmware/firmware_rig.h"
#include "link/command_codes.h"
#include "link/cxmit.h"
#include "link/network_port.h"
#include "platform/named_port_catalogue.h"
#include "sim/pty_device.h"
#include "support/program_run.h"
#include "support/ser2net.h"

namespace vemo {
namespace {

// The terminal settings of the simulator's end of the line, as ser2net left them.
termios LineSettings(const std::string& path) {
    termios settings{};
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY);
    EXPECT_GE(fd, 0) << path;
    EXPECT_EQ(tcgetattr(fd, &settings), 0);
    close(fd);
    return settings;
}

class OverSer2net : public testing::Test {
protected:
    // Serves `device` on a pseudo-terminal behind ser2net.
    void Start(SimDevice& device) {
        device.restartDuration = Milliseconds(300);
        device.firmware.imageStoreTime = Milliseconds(200);
        line = std::make_unique<PtyDevice>(device, PtyDevice::Options{});
        ASSERT_TRUE(line->Start()) << line->Error();
        server = std::make_unique<test::Ser2net>(line->Path());
        ASSERT_TRUE(server->Start()) << "ser2net did not start; is it installed?";
    }

    test::ProgramRun Vemo(const std::string& port, const std::string& arguments) {
        return test::RunProgram(VEMO_PATH, "--port " + port + " --base-dir " +
                                               folder.Path().string() + " " + arguments);
    }

    // The device's state between two requests.
    template <typename Read>
    auto Device(Read read) {
        decltype(read(std::declval<SimDevice&>())) value{};
        line->Change([&](SimDevice& device) { value = read(device); });
        return value;
    }

    test::TempFolder folder;
    std::unique_ptr<PtyDevice> line;
    std::unique_ptr<test::Ser2net> server;
};

TEST_F(OverSer2net, Rfc2217SetsTheLineTo115200EightNoneOne) {
    SimDevice device(SimIdentity{kModel82, 22, 0, 0, true});
    Start(device);
    // The server's own setting for the line, before a client sets it.
    const termios before = LineSettings(line->Path());
    ASSERT_NE(cfgetospeed(&before), B115200);

    SteadyClock clock;
    NetworkPort port(clock);
    ASSERT_EQ(port.Open(server->TelnetName()), PortOpenResult::Opened);
    const termios settings = LineSettings(line->Path());
    EXPECT_EQ(cfgetospeed(&settings), B115200);
    EXPECT_EQ(cfgetispeed(&settings), B115200);
    EXPECT_EQ(settings.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB), 0u);

    // A raw accepter speaks no Telnet: nothing there sets the line.
    EXPECT_EQ(port.Open("rfc2217" + server->RawName().substr(server->RawName().find(':'))),
              PortOpenResult::NotASerialDevice);
    EXPECT_FALSE(port.IsOpen());
}

// Each model through each URL form: a frequency whose encoding holds the Telnet command byte,
// read back, then a firmware update found again after its restart at the new version.
TEST_F(OverSer2net, VemoGetsSetsAndUpdatesEachModelThroughBothForms) {
    constexpr int kEscapedFrequency = 0x73AFF;  // 474879 kHz: 0xFF in its encoding
    for (const SimIdentity identity :
         {SimIdentity{kModel82, 22, 0, 0, true}, SimIdentity{kModel78, 23, 0, 3, true}}) {
        SCOPED_TRACE(int{identity.ModelCode});
        SimDevice device(identity);
        Start(device);
        int version = identity.SoftwareVersion;
        for (const std::string& port : {server->RawName(), server->TelnetName()}) {
            SCOPED_TRACE(port);
            const int frequency = port == server->TelnetName() ? kEscapedFrequency : 602000;
            const test::ProgramRun set = Vemo(port, "set frequency=" + std::to_string(frequency));
            EXPECT_EQ(set.exit, 0) << set.out;
            // Model 0x78 holds the frequency in its own steps: what it holds is what set showed
            // last, after its note on the correction.
            const test::ProgramRun get = Vemo(port, "get frequency");
            EXPECT_TRUE(set.out.ends_with(get.out)) << set.out << get.out;
            if (identity.ModelCode == kModel82) {
                EXPECT_EQ(get.out, "frequency = " + std::to_string(frequency) + " kHz\n");
            }

            ++version;
            std::filesystem::remove_all(folder.Path() / "firmware");
            test::Bytes image = test::Pattern(20 * 1024 + 3);
            if (identity.ModelCode == kModel82) {
                image[0] = static_cast<std::uint8_t>(version);
                test::WriteFile(folder.Path() / "firmware" /
                                    ("KORALIN_" + std::to_string(version) + "_net_" +
                                     test::DigestOf(image) + ".bin"),
                                image);
            } else {
                test::WritePackage(folder.Path() / "firmware" / "H3",
                                   {test::SystemModule(version), test::EncoderModule(version)});
            }
            const test::ProgramRun update = Vemo(port, "firmware update");
            EXPECT_EQ(update.exit, 0) << update.out;
            EXPECT_EQ(Device([](SimDevice& d) { return int{d.identity.SoftwareVersion}; }),
                      version);
            if (identity.ModelCode == kModel82) {
                // Model 0x82 reads no image back: the device's copy shows the bytes crossed whole.
                EXPECT_EQ(Device([](SimDevice& d) { return d.image; }), image);
            }
        }
        server.reset();
        line.reset();
    }
}

// A device server that goes down ends the connection: the next request is an unanswered one at
// once, with the port closed, not a wait for the reply's time-out; the scan then finds nothing
// until the server is back.
TEST_F(OverSer2net, AServerThatGoesDownIsALostLinkUntilItIsBack) {
    SimDevice device(SimIdentity{kModel78, 23, 0, 3, true});
    Start(device);
    for (const std::string& name : {server->RawName(), server->TelnetName()}) {
        SCOPED_TRACE(name);
        SteadyClock clock;
        NetworkPort port(clock);
        NamedPortCatalogue catalogue({name});
        CXmit xmit(port, catalogue, clock);
        ASSERT_TRUE(xmit.FindDevice());

        server->Stop();
        EXPECT_EQ(xmit.Transact(command::Identify, {}, Milliseconds(5000)).kind,
                  ReplyKind::NoValidReply);
        EXPECT_TRUE(xmit.LinkLost());
        EXPECT_FALSE(xmit.IsPortOpen());
        const PortScan down = xmit.FindDevice();
        EXPECT_FALSE(down);
        ASSERT_EQ(down.tried.size(), 1u);
        EXPECT_EQ(down.tried[0].opening, PortOpenResult::Unreachable);

        ASSERT_TRUE(server->Start());
        EXPECT_TRUE(xmit.FindDevice());
        EXPECT_EQ(xmit.Identity().ModelCode, kModel78);
        xmit.ClosePort();
    }
}

}  // namespace
}  // namespace vemo
