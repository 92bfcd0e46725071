/*
 * Tests the CXmit command wrappers, checking each one's exact bytes on the wire and the time-out
 * it waits when no reply comes. It also covers the limits on text length and how ReadData hands
 * back reply data. The parameterised cases run a simulated device over the in-process bus. The
 * limit tests use a scripted port that replays queued reply frames and logs the size of each
 * write.
 */
#include <gtest/gtest.h>

#include <functional>

#include "link/command_codes.h"
#include "link/cxmit.h"
#include "sim/in_process_port.h"
#include "support/bytes.h"
#include "support/scripted_port.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;

// One wrapper call: the model code the device reports, the call to make, the frame it must write
// and the time it must wait without a reply.
struct WrapperCase {
    const char* name;
    std::uint8_t model;
    std::function<Reply(CXmit&)> call;
    Bytes wire;
    Milliseconds timeout;
};

// Lets gtest print a case by its name instead of by its fields.
void PrintTo(const WrapperCase& c, std::ostream* out) {
    *out << c.name;
}

// Each wrapper sends its exact frame and waits its own time-out when no reply comes.
class CommandSetTest : public testing::TestWithParam<WrapperCase> {
protected:
    void SetUp() override {
        // The model is set before FindDevice so the link learns it. Restart writes a different
        // frame for 0x78 than for 0x82.
        device.identity.ModelCode = GetParam().model;
        bus.AddPort("COM0", &device);
        ASSERT_TRUE(xmit.FindDevice());
        // Clears what FindDevice wrote so only the wrapper's frame is compared.
        port.written.clear();
    }
    VirtualClock clock;
    SimDevice device;
    SimBus bus;
    InProcessPort port{bus, clock};
    test::AnyPortCatalogue catalogue;
    CXmit xmit{port, catalogue, clock};
};

TEST_P(CommandSetTest, SendsItsFrameAndWaitsItsTimeOut) {
    // Without a reply the call must wait its full time-out and no more than 10 ms beyond it.
    device.faults.Script({{FaultKind::NoReply}});
    const Milliseconds start = clock.Now();
    EXPECT_EQ(GetParam().call(xmit).kind, ReplyKind::NoValidReply);
    EXPECT_EQ(port.written, GetParam().wire);
    EXPECT_GE(clock.Now() - start, GetParam().timeout);
    EXPECT_LT(clock.Now() - start, GetParam().timeout + Milliseconds(10));
}

std::u16string Text(std::size_t length, char16_t c) {
    return std::u16string(length, c);
}

// CloseObject takes its time-out as an argument: 5000 ms with timeouts::Data and 50000 ms with
// timeouts::ImageClose. Texts go out with a zero byte after them, and the remote-file case keeps
// only the low 8 bits of each character.
INSTANTIATE_TEST_SUITE_P(
    Wrappers, CommandSetTest,
    testing::Values(
        WrapperCase{"OpenParametersForReading", 0x78,
                    [](CXmit& x) { return x.OpenObjectForReading(0x024E); },
                    Hex("02 C3 01 4E 02 02 8E"), Milliseconds(500)},
        WrapperCase{"OpenDefaultsForWriting", 0x78,
                    [](CXmit& x) { return x.OpenObjectForWriting(0x0253); },
                    Hex("02 C3 00 53 02 02 92"), Milliseconds(500)},
        WrapperCase{"Read256", 0x78, [](CXmit& x) { return x.ReadData(256); },
                    Hex("02 C3 03 00 01 C1"), Milliseconds(5000)},
        WrapperCase{"WriteData", 0x78, [](CXmit& x) { return x.WriteData(Hex("AA BB CC")); },
                    Hex("02 C4 04 04 AA BB CC 19"), Milliseconds(5000)},
        WrapperCase{"Close", 0x78, [](CXmit& x) { return x.CloseObject(timeouts::Data); },
                    Hex("02 C1 02 02 C3"), Milliseconds(5000)},
        WrapperCase{"CloseAfterImage", 0x82,
                    [](CXmit& x) { return x.CloseObject(timeouts::ImageClose); },
                    Hex("02 C1 02 02 C3"), Milliseconds(50000)},
        WrapperCase{"WriteDone", 0x78, [](CXmit& x) { return x.WriteDone(); }, Hex("02 B0 B0"),
                    Milliseconds(500)},
        WrapperCase{"Restart78", 0x78, [](CXmit& x) { return x.Restart(); }, Hex("02 D0 D0"),
                    Milliseconds(500)},
        WrapperCase{"Restart82", 0x82, [](CXmit& x) { return x.Restart(); }, Hex("02 20 20"),
                    Milliseconds(500)},
        WrapperCase{"CommandLine", 0x82, [](CXmit& x) { return x.SendCommandLine(u"sync"); },
                    Hex("02 84 05 73 79 6E 63 00 86"), Milliseconds(5000)},
        WrapperCase{"RemoteFileKeepsLow8Bits", 0x82,
                    [](CXmit& x) { return x.OpenRemoteFile(u"/\u0161"); },
                    Hex("02 A4 04 00 2F 61 00 EE"), Milliseconds(200)}),
    [](const auto& info) { return std::string(info.param.name); });

// The two queued replies answer the two calls that fit. The longer texts must come back NotSent
// before a single byte is written.
TEST(CommandSetLimits, TextsBeyondTheDeviceBufferAreRefusedUnsent) {
    VirtualClock clock;
    test::ScriptedPort port(clock);
    test::AnyPortCatalogue catalogue;
    CXmit xmit(port, catalogue, clock);
    port.Open("COM0");
    for (int i = 0; i < 2; ++i) {
        port.replies.push_back(Hex("02 F0 F0"));
    }
    // 255 characters and the zero byte fill the 256-byte buffer exactly.
    EXPECT_TRUE(xmit.SendCommandLine(Text(255, u'x')));
    // OpenRemoteFile fits one character fewer than SendCommandLine.
    EXPECT_TRUE(xmit.OpenRemoteFile(Text(254, u'p')));
    const std::size_t writes = port.writeSizes.size();
    EXPECT_EQ(xmit.SendCommandLine(Text(256, u'x')).kind, ReplyKind::NotSent);
    EXPECT_EQ(xmit.OpenRemoteFile(Text(255, u'p')).kind, ReplyKind::NotSent);
    EXPECT_EQ(port.writeSizes.size(), writes) << "nothing sent";
    // Refusing to send does not count as a lost link.
    EXPECT_FALSE(xmit.LinkLost());
}

// A read returns what the device sent, whatever was asked for; a refusal returns its own
// payload, never data.
TEST(CommandSetLimits, ReadDataReturnsExactlyTheBytesReceived) {
    VirtualClock clock;
    test::ScriptedPort port(clock);
    test::AnyPortCatalogue catalogue;
    CXmit xmit(port, catalogue, clock);
    port.Open("COM0");
    // The replies are longer than, shorter than, empty compared with or far beyond the 4 bytes
    // asked for, and each must come back exactly as sent.
    const Bytes sent[] = {Hex("01 02 03 04"), Hex("01 02"), {}, test::Repeat(0x5A, 300)};
    for (const Bytes& payload : sent) {
        port.replies.push_back(BuildFrame(0xF0, payload));
        const Reply read = xmit.ReadData(4);
        EXPECT_EQ(read.kind, ReplyKind::Accepted);
        EXPECT_EQ(read.payload, payload) << payload.size() << " bytes sent";
    }
    // A reply built with code 0xE0 comes back Refused rather than as data.
    port.replies.push_back(BuildFrame(0xE0, Hex("09")));
    EXPECT_EQ(xmit.ReadData(4).kind, ReplyKind::Refused);
}

}  // namespace
}  // namespace vemo
