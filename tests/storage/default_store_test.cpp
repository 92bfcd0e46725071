// The default store of model 0x78: the block into object 595. Model 0x82's store, with its
// command lines, logo and restart, is checked in logo_upload_test.cpp.
#include "storage/default_store.h"

#include <gtest/gtest.h>

#include "params/worked_blocks.h"
#include "storage/logo_files.h"
#include "support/bytes.h"
#include "support/sim_line.h"
#include "support/temp_folder.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;

using Sent = std::vector<std::pair<std::uint8_t, Bytes>>;

// Each test gets its own temp folder and a simulated model 0x78 line.
class Model78DefaultStore : public testing::Test {
protected:
    Model78DefaultStore() {
        // A logo that would go out, were the model's defaults to carry one.
        test::WriteFile(LogoFolder(rig.Path()) / "logo.dg1", Hex("01 02 03"));
    }

    // The given bytes are what the builder returns; empty bytes stand for a block that could not
    // be built.
    DefaultsOutcome Store(const Bytes& built) {
        return StoreDefaultParameters(line.exchange, line.xmit, rig.Path(), u"logo.dg1",
                                      [&built] { return built; });
    }

    test::TempFolder rig{"vemo-storage"};
    test::ExchangeLine line{kModel78};
    const Bytes block = Hex(test::kWorkedBlock78);
    // Read at construction, before any store, so it holds the object as the device started with
    // it.
    const Bytes factoryDefaults = line.device.objects.at(0x0253);
};

TEST_F(Model78DefaultStore, WritesTheBlockIntoTheDefaultObjectAndPutsItIntoEffect) {
    const DefaultsOutcome outcome = Store(block);
    // The 53 02 in the first frame is object 0x0253 with the low byte first. The block follows the
    // 04 byte, then come the 02 close and an empty B0 frame.
    EXPECT_EQ(line.Sent(), (Sent{{0xC0, Hex("00 53 02")},
                                 {0xC0, test::Concat(Hex("04"), block)},
                                 {0xC0, Hex("02")},
                                 {0xB0, {}}}));
    EXPECT_TRUE(outcome.built);
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(outcome.logo, std::nullopt);
    // This model reports no restart, and the device's restart count stays 0.
    EXPECT_FALSE(outcome.restarting);
    EXPECT_EQ(line.device.objects.at(0x0253), block);
    EXPECT_EQ(line.device.writesDone, 1);
    EXPECT_EQ(line.device.restarts, 0);
}

TEST_F(Model78DefaultStore, ARefusedWriteIsNotAcceptedAndLeavesTheDefaultsAsTheyWere) {
    // The first request is answered normally and the second, the data frame, is refused.
    line.device.faults.Script({{}, {FaultKind::Refusal}});
    const DefaultsOutcome outcome = Store(block);
    EXPECT_EQ(line.Sent().size(), 2u) << "neither close nor WriteDone after the refusal";
    EXPECT_TRUE(outcome.built);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_FALSE(outcome.restarting);
    EXPECT_EQ(line.device.objects.at(0x0253), factoryDefaults);
}

TEST_F(Model78DefaultStore, ABlockThatCouldNotBeBuiltSendsNothing) {
    const DefaultsOutcome outcome = Store({});
    EXPECT_TRUE(line.Sent().empty());
    EXPECT_FALSE(outcome.built);
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(line.device.objects.at(0x0253), factoryDefaults);
}

}  // namespace
}  // namespace vemo
