/*
 * Tests ParameterExchange over a simulated line for both device models, through
 * test::ExchangeLine, which bundles the exchange with a simulated device and its fault script, a
 * virtual clock, the transmitter, and recording beeper and status sinks. A table-driven suite
 * checks each exchange's exact request sequence and that it waits each request's own time-out. A
 * per-model suite checks a factory read, a byte-exact round trip, failed reads and closing after a
 * file parse. The single tests cover default-slot writes, aborted model-78 writes, model 82's
 * missing default slot and the bad-signature path with its beep and translated message.
 */
#include "params/parameter_exchange.h"

#include <gtest/gtest.h>

#include <functional>

#include "link/command_codes.h"
#include "params/worked_blocks.h"
#include "session/startup_values.h"
#include "sim/in_process_port.h"
#include "sim/sim_parameters.h"
#include "support/sim_line.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Concat;
using test::Hex;

Bytes WorkedBlock(std::uint8_t model) {
    // Model 82 gets its own worked block; every other model code gets the model-78 block.
    return Hex(model == kModel82 ? test::kWorkedBlock82 : test::kWorkedBlock78);
}

struct Expected {
    std::uint8_t command;
    Bytes payload;
    // The reply limit the exchange must use for this request; the two timing tests check it
    // against the clock.
    Milliseconds timeout;
};

struct ExchangeCase {
    const char* name;
    std::uint8_t model;
    // Runs the exchange; true when it reports full success.
    std::function<bool(ParameterExchange&)> run;
    // The whole ordered sequence of an uninterrupted run; command and payload are compared byte
    // for byte.
    std::vector<Expected> requests;
    std::size_t sentWhenSilent;  // how far the sequence goes when no reply ever comes
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ExchangeCase& c, std::ostream* out) {
    *out << c.name;
}

// The parsed set and image are thrown away: only the outcome counts, and any outcome other than
// Complete is a failure.
bool Read(ParameterExchange& exchange) {
    ParameterSet set;
    BlockImage image;
    return exchange.ReadParameterBlock(set, image) == BlockOutcome::Complete;
}

// Slot and model are captured by value so the lambda can sit in the static case table; the block
// is rebuilt from hex on each call.
std::function<bool(ParameterExchange&)> Write(ParameterSlot slot, std::uint8_t model) {
    return [slot, model](ParameterExchange& exchange) {
        return exchange.WriteParameterBlock(slot, WorkedBlock(model));
    };
}

// In the table, kShort is the limit for the single model-82 request and for the first and last
// model-78 requests; kData is for the 0xC0 requests between them.
const Milliseconds kShort{500};
const Milliseconds kData{5000};

class ExchangeSequenceTest : public testing::TestWithParam<ExchangeCase> {
protected:
    // gtest builds a new fixture for each test, so each one starts on a fresh device and clock of
    // the case's model.
    test::ExchangeLine line{GetParam().model};

    // The first `count` table entries as (command, payload) pairs, the shape line.Sent() records;
    // `count` must not exceed the table's size.
    std::vector<std::pair<std::uint8_t, Bytes>> ExpectedSent(std::size_t count) const {
        std::vector<std::pair<std::uint8_t, Bytes>> sent;
        for (std::size_t i = 0; i < count; ++i) {
            sent.emplace_back(GetParam().requests[i].command, GetParam().requests[i].payload);
        }
        return sent;
    }
};

// Full success means every request went out in table order and the link was never marked lost.
TEST_P(ExchangeSequenceTest, SendsItsRequestsInOrder) {
    EXPECT_TRUE(GetParam().run(line.exchange));
    EXPECT_EQ(line.Sent(), ExpectedSent(GetParam().requests.size()));
    EXPECT_FALSE(line.xmit.LinkLost());
}

TEST_P(ExchangeSequenceTest, WaitsEachRequestsTimeOut) {
    std::deque<Fault> late;
    for (const Expected& request : GetParam().requests) {
        // Each reply comes 10 ms before its limit, e.g. at 490 ms for a kShort request, so an
        // exchange that waits less than the table says fails here.
        late.push_back({FaultKind::DelayedReply, request.timeout - Milliseconds(10)});
    }
    line.device.faults.Script(late);
    EXPECT_TRUE(GetParam().run(line.exchange)) << "every reply came just in time";
    EXPECT_EQ(line.Sent(), ExpectedSent(GetParam().requests.size()));
}

TEST_P(ExchangeSequenceTest, GivesUpOnEachRequestAtItsTimeOut) {
    // Every request goes unanswered; the sequence must stop after sentWhenSilent requests.
    line.device.faults.Script(std::deque<Fault>(GetParam().requests.size(), {FaultKind::NoReply}));
    EXPECT_FALSE(GetParam().run(line.exchange));
    const std::size_t sent = GetParam().sentWhenSilent;
    ASSERT_EQ(line.Sent(), ExpectedSent(sent));
    const std::vector<LoggedRequest>& log = line.device.Requests();
    for (std::size_t i = 0; i < sent; ++i) {
        // The wait on request i runs until the next logged request or, for the last one sent,
        // until the clock's current time.
        const Milliseconds next = i + 1 < sent ? log[i + 1].time : line.clock.Now();
        // Together with the next check, each wait must fall within [timeout, timeout + 10 ms): a
        // kShort request gives up somewhere between 500 and 509 ms.
        EXPECT_GE(next - log[i].time, GetParam().requests[i].timeout) << i;
        EXPECT_LT(next - log[i].time, GetParam().requests[i].timeout + Milliseconds(10)) << i;
    }
    // Silence, unlike a refusal, marks the link as lost.
    EXPECT_TRUE(line.xmit.LinkLost());
}

// With no replies, Read78 still sends its second request before stopping, while each write stops
// after its first. The two model-78 writes differ only in the second byte of their first payload
// and in where the block ends up.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, ExchangeSequenceTest,
    testing::Values(ExchangeCase{"Read82", kModel82, Read, {{0x70, {}, kShort}}, 1},
                    ExchangeCase{"Write82",
                                 kModel82,
                                 Write(ParameterSlot::Current, kModel82),
                                 {{0x50, Hex(test::kWorkedBlock82), kShort}},
                                 1},
                    ExchangeCase{"Read78",
                                 kModel78,
                                 Read,
                                 {{0xC0, Hex("01 4E 02"), kShort},
                                  {0xC0, Hex("03 00 01"), kData},
                                  {0xC0, Hex("02"), kData}},
                                 2},
                    ExchangeCase{"Write78Current",
                                 kModel78,
                                 Write(ParameterSlot::Current, kModel78),
                                 {{0xC0, Hex("00 4E 02"), kShort},
                                  {0xC0, Concat(Hex("04"), Hex(test::kWorkedBlock78)), kData},
                                  {0xC0, Hex("02"), kData},
                                  {0xB0, {}, kShort}},
                                 1},
                    ExchangeCase{"Write78Default",
                                 kModel78,
                                 Write(ParameterSlot::Default, kModel78),
                                 {{0xC0, Hex("00 53 02"), kShort},
                                  {0xC0, Concat(Hex("04"), Hex(test::kWorkedBlock78)), kData},
                                  {0xC0, Hex("02"), kData},
                                  {0xB0, {}, kShort}},
                                 1}),
    [](const auto& info) { return std::string(info.param.name); });

class ExchangeModelTest : public testing::TestWithParam<std::uint8_t> {
protected:
    std::uint8_t Model() const { return GetParam(); }
    // Model 82 keeps a single parameterBlock whatever the slot; model 78 keeps one object per
    // slot.
    const std::vector<std::uint8_t>& DeviceBlock(ParameterSlot slot = ParameterSlot::Current) {
        if (Model() == kModel82) {
            return line.device.parameterBlock;
        }
        return line.device.objects[slot == ParameterSlot::Current ? object_id::CurrentParameters
                                                                  : object_id::DefaultParameters];
    }
    // Initialised from the test parameter, so each model's test runs against a device of that
    // model.
    test::ExchangeLine line{GetParam()};
    ParameterSet set;
    BlockImage image;
};

// A device that has never been written must parse cleanly to the factory set and make no sound.
TEST_P(ExchangeModelTest, ANewDeviceReadsAsItsFactoryValues) {
    EXPECT_EQ(line.exchange.ReadParameterBlock(set, image), BlockOutcome::Complete);
    EXPECT_EQ(set, FactoryParameters(Model()));
    if (Model() == kModel82) {
        EXPECT_EQ(image.LogoName, u"logo.dg1");
        EXPECT_EQ(image.EitName, u"Live");
    }
    EXPECT_TRUE(line.beeper.sounds.empty());
}

TEST_P(ExchangeModelTest, AnEditedBlockTravelsToTheDeviceAndBackByteForByte) {
    ASSERT_EQ(line.exchange.ReadParameterBlock(set, image), BlockOutcome::Complete);
    set.Frequency = 522000;
    // A non-ASCII service name checks that the text encoding survives both building and parsing.
    set.ServiceName = u"Zw\u00F6lf";
    set.Lcn = 12;
    set.LevelPosition = 20;
    const ParameterSet edited = set;
    const Bytes block = test::Build(Model(), set, image);
    EXPECT_TRUE(line.exchange.WriteParameterBlock(ParameterSlot::Current, block));
    // The device must store exactly the bytes that test::Build produced, not a re-encoded copy.
    EXPECT_EQ(DeviceBlock(), block);

    ParameterSet readBack;
    BlockImage readBackImage;
    EXPECT_EQ(line.exchange.ReadParameterBlock(readBack, readBackImage), BlockOutcome::Complete);
    EXPECT_EQ(readBack, edited);
    // Rebuilding the read-back values gives the same bytes, so parsing and building undo each
    // other for these fields.
    EXPECT_EQ(test::Build(Model(), readBack, readBackImage), block);
}

TEST_P(ExchangeModelTest, AReadThatGetsNoBlockParsesNothingAndClosesNothing) {
    set.Frequency = 610000;
    const ParameterSet before = set;
    // The position of the request that fetches the block: model 78 opens the object first, so its
    // read is request 1.
    const std::size_t readRequest = Model() == kModel82 ? 0 : 1;
    for (FaultKind fault : {FaultKind::Refusal, FaultKind::NoReply}) {
        // Default Fault{} entries pad the script so that the chosen fault lands on the read
        // request.
        std::deque<Fault> faults(readRequest, Fault{});
        faults.push_back({fault});
        line.device.faults.Script(faults);
        // Clearing the log makes the count below cover only this pass of the loop.
        line.device.ClearRequests();
        EXPECT_EQ(line.exchange.ReadParameterBlock(set, image), BlockOutcome::NotReceived);
        EXPECT_EQ(set, before);
        EXPECT_EQ(image, BlockImage{});
        EXPECT_EQ(line.device.Requests().size(), readRequest + 1) << "no close follows";
        // Only silence loses the link; a refusal is still an answer from the device.
        EXPECT_EQ(line.xmit.TakeLinkLost(), fault == FaultKind::NoReply);
    }
}

TEST_P(ExchangeModelTest, ParsingABlockFromAFileClosesTheObjectOnlyOnModel78) {
    Bytes block = WorkedBlock(Model());
    // Dropping the last byte shows that the close is sent even when the block is short.
    block.pop_back();  // also when the block is cut short
    line.exchange.ParseBlock(block, set, image);
    if (Model() == kModel82) {
        EXPECT_TRUE(line.Sent().empty());
    } else {
        ASSERT_EQ(line.Sent().size(), 1u);
        // Model 78 sends exactly one request, 0xC0 with payload 02, which is the last request of a
        // normal model-78 read.
        EXPECT_EQ(line.Sent()[0], std::make_pair(std::uint8_t{0xC0}, Hex("02")));
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ExchangeModelTest, testing::Values(kModel82, kModel78),
                         [](const auto& info) {
                             return info.param == kModel82 ? "Model82" : "Model78";
                         });

// Writing the Default slot must change only the default object and count as one completed write.
TEST(ParameterExchange78, DefaultsGoToTheirOwnObject) {
    test::ExchangeLine line(kModel78);
    const Bytes current = line.device.objects[object_id::CurrentParameters];
    const Bytes block = WorkedBlock(kModel78);
    EXPECT_TRUE(line.exchange.WriteParameterBlock(ParameterSlot::Default, block));
    EXPECT_EQ(line.device.objects[object_id::DefaultParameters], block);
    EXPECT_EQ(line.device.objects[object_id::CurrentParameters], current);
    EXPECT_EQ(line.device.writesDone, 1);
}

TEST(ParameterExchange78, ABlockTheDeviceDidNotTakeWholeIsNeitherClosedNorPutIntoEffect) {
    // Closing after a refused or unanswered data write would have the device store what it
    // got of the block, nothing, in place of its parameters.
    for (FaultKind fault : {FaultKind::Refusal, FaultKind::NoReply}) {
        // failing 0 puts the fault on the open request; failing 1 puts it on the data write.
        for (std::size_t failing : {0u, 1u}) {
            test::ExchangeLine line(kModel78);
            const Bytes current = line.device.objects[object_id::CurrentParameters];
            std::deque<Fault> faults(failing, Fault{});
            faults.push_back({fault});
            line.device.faults.Script(faults);
            EXPECT_FALSE(
                line.exchange.WriteParameterBlock(ParameterSlot::Current, WorkedBlock(kModel78)));
            // The exchange stops at the failed request: no further data, close or 0xB0 follows.
            EXPECT_EQ(line.Sent().size(), failing + 1) << "nothing after the failed request";
            EXPECT_EQ(line.device.writesDone, 0);
            // The stored object is only checked after a refusal; after silence its contents are
            // not asserted.
            if (fault == FaultKind::Refusal) {
                EXPECT_EQ(line.device.objects[object_id::CurrentParameters], current);
            }
        }
    }
}

TEST(ParameterExchange82, HasNoDefaultSlotToWrite) {
    test::ExchangeLine line(kModel82);
    // Model 82 refuses the Default slot before anything is sent.
    EXPECT_FALSE(line.exchange.WriteParameterBlock(ParameterSlot::Default, WorkedBlock(kModel82)));
    EXPECT_TRUE(line.Sent().empty());
}

TEST(ParameterExchange78, ABlockWithoutItsSignatureBeepsShowsTheErrorAndChangesNothing) {
    test::ExchangeLine line(kModel78);
    // A short object whose leading bytes do not match the worked block's signature, which the read
    // reports as BadSignature.
    line.device.objects[object_id::CurrentParameters] = Hex("50 46 5A 00 00 31 00 00");
    ParameterSet set = test::WorkedExampleSet(kModel78);
    const ParameterSet before = set;
    BlockImage image;
    EXPECT_EQ(line.exchange.ReadParameterBlock(set, image), BlockOutcome::BadSignature);
    EXPECT_EQ(set, before);
    // The object was opened and read, but a bad block is never closed.
    EXPECT_EQ(line.Sent().size(), 2u) << "open and read, no close";
    ASSERT_EQ(line.beeper.sounds.size(), 1u);
    EXPECT_EQ(line.beeper.sounds[0], (test::RecordingBeeper::Sound{880, Milliseconds(1000)}));
    ASSERT_EQ(line.status.messages.size(), 1u);
    // The message is shown for 10 seconds in the language current when the error happened, English
    // here.
    EXPECT_EQ(line.status.messages[0], (test::RecordingStatusSink::Message{
                                           u"Configuration Error", Milliseconds(10000), false}));

    // The message speaks the interface language.
    line.status.language = kFrench;
    // ParseBlock alone reports the same outcome for a one-byte block, and it reads status.language
    // at the time of the error.
    EXPECT_EQ(line.exchange.ParseBlock(Hex("00"), set, image), BlockOutcome::BadSignature);
    EXPECT_EQ(line.status.messages.back().text, u"Erreur Configuration");
}

}  // namespace
}  // namespace vemo
