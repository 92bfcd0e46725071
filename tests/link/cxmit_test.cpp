/*
 * Tests CXmit::Transact, the single request-and-reply step beneath the command wrappers, on a
 * simulated model 0x82 device and on a scripted port. Each call drains bytes already waiting,
 * writes one frame and waits up to its time-out for a valid reply. The outcome is Accepted,
 * Refused, NoValidReply or NotSent. LinkLost is raised when a request ends without a valid reply,
 * but not on a refusal or on a payload too long to send, and it stays raised until TakeLinkLost.
 * Further cases cover noisy, split and late replies, a vanishing port, 256-byte write pieces and
 * 24-bit addresses.
 */
#include "link/cxmit.h"

#include <gtest/gtest.h>

#include <functional>

#include "link/command_codes.h"
#include "sim/in_process_port.h"
#include "support/bytes.h"
#include "support/scripted_port.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;

// The time-out every test here passes to Transact.
constexpr Milliseconds kTimeout{500};

// The link on a simulated device of model 0x82 that hangs on "COM1".
class TransactTest : public testing::Test {
protected:
    // The port is opened directly, without FindDevice, so each test starts with a link ready.
    TransactTest() {
        bus.AddPort("COM1", &device);
        EXPECT_EQ(port.Open("COM1"), PortOpenResult::Opened);
    }

    VirtualClock clock;
    // The Identify reply 82 16 00 carries this identity's model 0x82 and version 22, which is
    // 0x16.
    SimDevice device{SimIdentity{0x82, 22, 0, 0, false}};
    SimBus bus;
    InProcessPort port{bus, clock};
    test::AnyPortCatalogue catalogue;
    CXmit xmit{port, catalogue, clock};
};

TEST_F(TransactTest, SendsOneFrameAndReturnsTheReply) {
    const Reply reply = xmit.Transact(command::Identify, {}, kTimeout);
    EXPECT_EQ(port.written, Hex("02 10 10"));
    EXPECT_EQ(reply.kind, ReplyKind::Accepted);
    EXPECT_EQ(reply.payload, Hex("82 16 00"));
}

// One Transact outcome: how the device or port is prepared, the request payload, and the expected
// kind, payload, LinkLost flag and whether any byte was written.
struct OutcomeCase {
    const char* name;
    std::function<void(SimDevice&, InProcessPort&)> prepare;
    Bytes request;  // the Identify request's payload
    ReplyKind kind;
    Bytes payload;
    bool linkLost;
    bool sent;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) {
    *out << c.name;
}

class TransactOutcomeTest : public TransactTest, public testing::WithParamInterface<OutcomeCase> {};

// Only a request that went out and got no valid reply raises LinkLost; a refusal is an answer.
TEST_P(TransactOutcomeTest, SaysHowTheRequestEndedAndRaisesLinkLostOnlyWithoutAValidReply) {
    GetParam().prepare(device, port);
    const Reply reply = xmit.Transact(command::Identify, GetParam().request, kTimeout);
    EXPECT_EQ(reply.kind, GetParam().kind);
    // A Reply converts to true only when it is Accepted.
    EXPECT_EQ(static_cast<bool>(reply), GetParam().kind == ReplyKind::Accepted);
    EXPECT_EQ(reply.payload, GetParam().payload);
    EXPECT_EQ(xmit.LinkLost(), GetParam().linkLost);
    EXPECT_EQ(!port.written.empty(), GetParam().sent);
}

// Scripts the device's next reply with one fault and an optional delay.
void Fault(SimDevice& device, FaultKind kind, Milliseconds delay = {}) {
    device.faults.Script({{kind, delay}});
}

// A reply 600 ms late is past the 500 ms time-out and counts as none. A closed port raises
// LinkLost even though nothing was written. A payload one byte over kMaxFramePayload is refused
// before sending and leaves the link up.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TransactOutcomeTest,
    testing::Values(OutcomeCase{"Accepted",
                                [](SimDevice&, InProcessPort&) {},
                                {},
                                ReplyKind::Accepted,
                                Hex("82 16 00"),
                                false,
                                true},
                    OutcomeCase{"Refused",
                                [](SimDevice& d, InProcessPort&) { Fault(d, FaultKind::Refusal); },
                                {},
                                ReplyKind::Refused,
                                {},
                                false,
                                true},
                    OutcomeCase{"Silence",
                                [](SimDevice& d, InProcessPort&) { Fault(d, FaultKind::NoReply); },
                                {},
                                ReplyKind::NoValidReply,
                                {},
                                true,
                                true},
                    OutcomeCase{"BadCheckByte",
                                [](SimDevice& d, InProcessPort&) { Fault(d, FaultKind::BadCheck); },
                                {},
                                ReplyKind::NoValidReply,
                                {},
                                true,
                                true},
                    OutcomeCase{"ReplyLaterThanTheTimeOut",
                                [](SimDevice& d, InProcessPort&) {
                                    Fault(d, FaultKind::DelayedReply, Milliseconds(600));
                                },
                                {},
                                ReplyKind::NoValidReply,
                                {},
                                true,
                                true},
                    OutcomeCase{"NoPort",
                                [](SimDevice&, InProcessPort& p) { p.Close(); },
                                {},
                                ReplyKind::NoValidReply,
                                {},
                                true,
                                false},
                    OutcomeCase{"PayloadTooLongForAFrame",
                                [](SimDevice&, InProcessPort&) {},
                                test::Repeat(0, kMaxFramePayload + 1),
                                ReplyKind::NotSent,
                                {},
                                false,
                                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransactTest, SilenceIsWaitedOutForTheTimeOutExactly) {
    device.faults.Script({{FaultKind::NoReply}});
    const Milliseconds start = clock.Now();
    EXPECT_EQ(xmit.Transact(command::Identify, {}, kTimeout).kind, ReplyKind::NoValidReply);
    EXPECT_GE(clock.Now() - start, kTimeout);
    // The wait lasts the 500 ms time-out and less than 10 ms more.
    EXPECT_LT(clock.Now() - start, kTimeout + Milliseconds(10));
}

// A pulled adapter fails the write or the read at once: no time is spent waiting for a reply
// that cannot come.
TEST_F(TransactTest, APortGoneBeforeOrDuringTheRequestFailsAtOnce) {
    for (const bool beforeTheRequest : {true, false}) {
        SCOPED_TRACE(beforeTheRequest ? "before" : "during");
        // The previous round removed the port, so each round adds and reopens it.
        bus.AddPort("COM1", &device);
        ASSERT_EQ(port.Open("COM1"), PortOpenResult::Opened);
        // Lowers the flag left by the previous round so the checks below see only this round.
        xmit.TakeLinkLost();
        if (beforeTheRequest) {
            bus.RemovePort("COM1");
        } else {
            // The port disappears after the first write, so the frame goes out but the read fails.
            bus.RemoveAfterWrites("COM1", 1);
        }
        const Milliseconds start = clock.Now();
        EXPECT_EQ(xmit.Transact(command::Identify, {}, kTimeout).kind, ReplyKind::NoValidReply);
        // The virtual clock has not moved at all, which shows no time-out was waited.
        EXPECT_EQ(clock.Now(), start);
        EXPECT_TRUE(xmit.LinkLost());
        // A failed write or read leaves the port closed.
        EXPECT_FALSE(xmit.IsPortOpen());
    }
}

// The supervisor sees a loss even when later requests went through, and sees it once.
TEST_F(TransactTest, LinkLostStaysRaisedUntilTaken) {
    // The three requests get no reply, a normal reply and a refusal, in that order.
    device.faults.Script({{FaultKind::NoReply}, {}, {FaultKind::Refusal}});
    EXPECT_FALSE(xmit.Transact(command::Identify, {}, kTimeout));
    EXPECT_TRUE(xmit.Transact(command::Identify, {}, kTimeout));
    EXPECT_FALSE(xmit.Transact(command::Identify, {}, kTimeout));
    EXPECT_TRUE(xmit.LinkLost());
    // TakeLinkLost returns the flag and lowers it, so a second call returns false.
    EXPECT_TRUE(xmit.TakeLinkLost());
    EXPECT_FALSE(xmit.LinkLost());
    EXPECT_FALSE(xmit.TakeLinkLost());
}

TEST_F(TransactTest, ReplyIsFoundThroughNoiseSplitsAndDelaysWithinTheTimeOut) {
    // Noise ahead of the frame, a reply split with 100 ms between its parts, and a reply 450 ms
    // late all fall inside the 500 ms time-out.
    device.faults.Script({{FaultKind::NoiseBefore},
                          {FaultKind::SplitReply, Milliseconds(100)},
                          {FaultKind::DelayedReply, Milliseconds(450)}});
    for (int i = 0; i < 3; ++i) {
        const Reply reply = xmit.Transact(command::Identify, {}, kTimeout);
        EXPECT_TRUE(reply) << i;
        EXPECT_EQ(reply.payload, Hex("82 16 00")) << i;
    }
    EXPECT_FALSE(xmit.LinkLost());
}

TEST_F(TransactTest, StaleBytesAreDrainedBeforeTheRequestWithoutWaiting) {
    // Moves the clock to 40 ms so the device's log time shows whether the drain waited.
    clock.Sleep(Milliseconds(40));
    // Bytes already waiting in the port; they must be discarded, not taken as the reply.
    port.Inject(Hex("02 F3 11 22 33 00"));
    EXPECT_EQ(xmit.Transact(command::Identify, {}, kTimeout).payload, Hex("82 16 00"));
    // A drain that waited for an empty read would cost every request a read time-out.
    EXPECT_EQ(device.Requests().at(0).time, Milliseconds(40));
}

TEST_F(TransactTest, WriteMemorySendsTheLow24AddressBits) {
    ASSERT_TRUE(xmit.Transact(command::ObjectAccess, Hex("00"), kTimeout));  // start an image
    const Bytes data = test::Repeat(0x5A, 300);
    // The top address byte 0xAB is dropped.
    EXPECT_TRUE(xmit.WriteMemory(0xAB123456, data));
    const LoggedRequest& request = device.Requests().back();
    EXPECT_EQ(request.command, command::ObjectAccess);
    // The payload starts with 01 and the three address bytes 12 34 56, followed by the data.
    EXPECT_EQ(Bytes(request.payload.begin(), request.payload.begin() + 4), Hex("01 12 34 56"));
    EXPECT_EQ(request.payload.size(), data.size() + 4);
    // The simulated image grows to end at 0x123456 plus the 300 data bytes.
    EXPECT_EQ(device.image.size(), 0x123456u + data.size());
}

// The port replays queued bytes as replies, which allows frames a simulated device would not send.
class ScriptedTransactTest : public testing::Test {
protected:
    ScriptedTransactTest() { port.Open("COM1"); }
    VirtualClock clock;
    test::ScriptedPort port{clock};
    test::AnyPortCatalogue catalogue;
    CXmit xmit{port, catalogue, clock};
};

TEST_F(ScriptedTransactTest, RefusalCarriesItsPayload) {
    // The refusal's two payload bytes are returned along with the Refused kind.
    port.replies.push_back(Hex("02 E2 AB CD 84"));
    const Reply reply = xmit.Transact(command::ObjectAccess, Hex("02"), kTimeout);
    EXPECT_EQ(reply.kind, ReplyKind::Refused);
    EXPECT_EQ(reply.payload, Hex("AB CD"));
    EXPECT_FALSE(xmit.LinkLost());
}

TEST_F(ScriptedTransactTest, OversizedReplyFailsAndRaisesLinkLost) {
    // This reply is rejected as oversized: the payload comes back empty and LinkLost is raised, as
    // on silence.
    port.replies.push_back(Hex("02 F8 10 01 00"));
    const Reply reply = xmit.Transact(command::Identify, {}, kTimeout);
    EXPECT_EQ(reply.kind, ReplyKind::NoValidReply);
    EXPECT_TRUE(reply.payload.empty());
    EXPECT_TRUE(xmit.LinkLost());
}

TEST_F(ScriptedTransactTest, LongFramesAreWrittenInPiecesOf256) {
    port.replies.push_back(Hex("02 F0 F0"));
    const Bytes payload = test::Repeat(0x11, 600);
    EXPECT_TRUE(xmit.Transact(command::ObjectAccess, payload, kTimeout));
    const std::size_t frameSize = BuildFrame(command::ObjectAccess, payload).size();
    // A 600-byte payload makes a frame longer than 512 bytes, written as two 256-byte pieces and
    // then the remainder.
    EXPECT_EQ(port.writeSizes, (std::vector<std::size_t>{256, 256, frameSize - 512}));
}

}  // namespace
}  // namespace vemo
