/*
 * Tests how CXmit scans serial port numbers for a device and accepts its identification.
 * FindDeviceTest plugs simulated devices onto a SimBus behind an in-process port that runs on a
 * virtual clock, so timeouts cost no real time, and the bus records every port name it was asked
 * to open. A scan starts at the remembered port number, climbs to 255 and wraps to 0, and its
 * PortScan result converts to bool and lists each probe. IdentificationTest replays scripted
 * replies to show which identification replies are accepted and what they leave in Identity(). The
 * last test covers PollStatus on a reply and on silence.
 */
#include <gtest/gtest.h>

#include "link/cxmit.h"
#include "sim/in_process_port.h"
#include "support/bytes.h"
#include "support/scripted_port.h"

namespace vemo {

// This sits in namespace vemo, not the anonymous one, because gtest finds PrintTo by
// argument-dependent lookup in PortProbe's namespace. A mismatched scan then prints as name, open
// result and a found marker.
void PrintTo(const PortProbe& probe, std::ostream* out) {
    *out << probe.name << " opening " << static_cast<int>(probe.opening)
         << (probe.found ? " found" : "");
}

namespace {

using test::Bytes;
using test::Hex;

// Both ends are inclusive: PortNames(7, 9) gives COM7, COM8 and COM9.
std::vector<std::string> PortNames(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) {
        names.push_back("COM" + std::to_string(n));
    }
    return names;
}

// Joins two name ranges, so a scan that wraps can be written as two ranges.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FindDeviceTest : public testing::Test {
protected:
    VirtualClock clock;
    SimDevice device{SimIdentity{0x78, 23, 0, 3, true}};
    SimBus bus;
    InProcessPort port{bus, clock};
    test::AnyPortCatalogue catalogue;
    // Members are constructed in declaration order, so the bus and clock exist before the port,
    // and the port and catalogue exist before xmit.
    CXmit xmit{port, catalogue, clock};
};

TEST_F(FindDeviceTest, StartsAtTheRememberedPortAndWraps) {
    bus.AddPort("COM7", &device);
    ASSERT_TRUE(xmit.FindDevice());
    // The first scan starts from port 0 and stops at COM7, where the device answers, after trying
    // COM0 to COM7.
    EXPECT_EQ(bus.openAttempts, PortNames(0, 7));
    EXPECT_EQ(xmit.PortNumber(), 7);
    EXPECT_TRUE(xmit.IsPortOpen());

    bus.RemovePort("COM7");
    bus.AddPort("COM4", &device);
    bus.openAttempts.clear();
    ASSERT_TRUE(xmit.FindDevice());
    // The second scan starts again at the remembered 7, which is now gone, and climbs to 255. It
    // then wraps to 0 and stops at 4, which is 249 + 5 = 254 open attempts.
    EXPECT_EQ(bus.openAttempts, PortNames(7, 255) + PortNames(0, 4));
    EXPECT_EQ(xmit.PortNumber(), 4);
}

TEST_F(FindDeviceTest, SkipsBusyAndSilentPortsAndSaysWhyEachFailed) {
    SimDevice other;
    bus.AddPort("COM1");  // opens, nothing attached
    bus.AddPort("COM2", &other, PortOpenResult::Busy);
    bus.AddPort("COM3", &device);
    const PortScan scan = xmit.FindDevice();
    ASSERT_TRUE(scan);
    // COM0 is not on the bus. COM1 opens but nothing answers. COM2 is busy and gets no probe. COM3
    // answers.
    EXPECT_EQ(scan.tried, (std::vector<PortProbe>{{"COM0", PortOpenResult::DoesNotExist, false},
                                                  {"COM1", PortOpenResult::Opened, false},
                                                  {"COM2", PortOpenResult::Busy, false},
                                                  {"COM3", PortOpenResult::Opened, true}}));
    EXPECT_EQ(xmit.PortNumber(), 3);
    // The busy port's device saw no request at all.
    EXPECT_TRUE(other.Requests().empty());
    EXPECT_FALSE(xmit.LinkLost()) << "a later success clears the silent port's loss";
    // Only the silent port cost its 500 ms.
    EXPECT_GE(clock.Now(), Milliseconds(500));
    EXPECT_LT(clock.Now(), Milliseconds(600));
}

TEST_F(FindDeviceTest, NoDeviceAnywhereTriesEveryNumberOnce) {
    bus.AddPort("COM9");
    const PortScan scan = xmit.FindDevice();
    EXPECT_FALSE(scan);
    // The scan tries all 256 numbers from 0 to 255 exactly once; COM9 opens but stays silent. On
    // failure the port is left closed and the number goes back to 0.
    EXPECT_EQ(scan.tried.size(), 256u);
    EXPECT_EQ(bus.openAttempts, PortNames(0, 255));
    EXPECT_FALSE(xmit.IsPortOpen());
    EXPECT_EQ(xmit.PortNumber(), 0);
}

struct IdentificationCase {
    const char* name;
    Bytes reply;
    bool found;
    DeviceIdentity identity;  // after the scan; starts as {0x78, 23, 3}
};

void PrintTo(const IdentificationCase& c, std::ostream* out) {
    *out << c.name;
}

class IdentificationTest : public testing::TestWithParam<IdentificationCase> {};

TEST_P(IdentificationTest, AcceptsOnlyKnownModelsWithAVersion) {
    VirtualClock clock;
    test::ScriptedPort port(clock);
    test::AnyPortCatalogue catalogue;
    CXmit xmit(port, catalogue, clock);
    // The first reply serves the first scan, which must succeed; the case's reply answers the
    // second scan.
    port.replies = {Hex("02 F4 04 78 17 00 03 9C"), GetParam().reply};
    ASSERT_TRUE(xmit.FindDevice());
    // Closing the port makes the second scan open a port and identify the device again.
    port.Close();
    // The scripted port opens under every number, so the second scan ends on the first
    // number after the remembered one when the reply is accepted.
    EXPECT_EQ(static_cast<bool>(xmit.FindDevice()), GetParam().found);
    EXPECT_EQ(xmit.Identity().ModelCode, GetParam().identity.ModelCode);
    EXPECT_EQ(xmit.Identity().SoftwareVersion, GetParam().identity.SoftwareVersion);
    EXPECT_EQ(xmit.Identity().HardwareVersion, GetParam().identity.HardwareVersion);
}

// A known model with a nonzero software version is accepted with or without a hardware byte, and a
// missing hardware byte gives 0. Unknown models, missing version bytes, empty replies and refusals
// keep the identity from the first scan.
INSTANTIATE_TEST_SUITE_P(
    Replies, IdentificationTest,
    testing::Values(
        IdentificationCase{"Model82ShortReply", Hex("02 F3 82 16 00 67"), true, {0x82, 22, 0}},
        IdentificationCase{
            "Model78WithHardware", Hex("02 F4 04 78 17 00 03 9C"), true, {0x78, 23, 3}},
        IdentificationCase{"TwoBytesIsEnough", Hex("02 F2 82 15 65"), true, {0x82, 21, 0}},
        // Version 0: refused, but the identity has taken the reply's values.
        IdentificationCase{"SoftwareVersionZero", Hex("02 F3 82 00 00 71"), false, {0x82, 0, 0}},
        IdentificationCase{"UnknownModel", Hex("02 F3 55 16 00 B0"), false, {0x78, 23, 3}},
        IdentificationCase{"NoVersionByte", Hex("02 F1 82 73"), false, {0x78, 23, 3}},
        IdentificationCase{"EmptyReply", Hex("02 F0 F0"), false, {0x78, 23, 3}},
        IdentificationCase{"Refusal", Hex("02 E3 82 16 00 77"), false, {0x78, 23, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindDeviceTest, PollStatusReturnsTheWholeReply) {
    bus.AddPort("COM0", &device);
    ASSERT_TRUE(xmit.FindDevice());
    // The simulated device's fields are changed directly, and the next poll reports them.
    device.identity.DeviceStatus = 2;
    device.identity.SoftwareVersion = 24;
    const PolledStatus polled = xmit.PollStatus();
    EXPECT_EQ(polled.softwareVersion, 24);
    EXPECT_EQ(polled.reply, Hex("78 18 02 03"));

    // A single NoReply fault is scripted. The silent poll returns version 0 and an empty reply,
    // but the stored identity keeps 24 and the link is marked lost.
    device.faults.Script({{FaultKind::NoReply}});
    const PolledStatus silent = xmit.PollStatus();
    EXPECT_EQ(silent.softwareVersion, 0);
    EXPECT_TRUE(silent.reply.empty());
    EXPECT_EQ(xmit.Identity().SoftwareVersion, 24);
    EXPECT_TRUE(xmit.LinkLost());
}

}  // namespace
}  // namespace vemo
