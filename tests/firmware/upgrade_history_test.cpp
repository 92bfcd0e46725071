/*
 * Tests UpgradeHistory. MayWrite decides whether a run may write its targets, and Record is told
 * afterwards what was written; both get the reload flag. A single series of runs checks that the
 * same files are written at most twice in a row, with a reload always allowed.
 */
#include "firmware/upgrade_history.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

const UpgradeTarget kSystem{0x0300, "system.bin", 24};
const UpgradeTarget kEncoder{0x0301, "encoder.bin", 24};

// Runs in a row, each with what it would write; whether it may, as the series goes on.
TEST(UpgradeHistory, TheSameFilesAreWrittenTwiceInARowNeverThreeTimes) {
    struct Run {
        const char* what;
        std::vector<UpgradeTarget> targets;
        bool reload;
        bool may;
    };
    // A subset of the previous targets counts as the same files. A run that records nothing ends
    // the series, and a reload starts a new one.
    const Run kRuns[] = {
        {"first", {kSystem, kEncoder}, false, true},
        {"part of the same again", {kEncoder}, false, true},
        {"a third time", {kEncoder}, false, false},
        {"nothing due", {}, false, true},
        {"after the refusal the series starts anew", {kEncoder}, false, true},
        {"another file", {kSystem}, false, true},
        {"that file again", {kSystem}, false, true},
        {"a reload always writes", {kSystem}, true, true},
        {"after the reload, once more", {kSystem}, false, true},
        {"and then no more", {kSystem}, false, false},
    };
    UpgradeHistory history;
    for (const Run& run : kRuns) {
        const bool may = history.MayWrite(run.targets, run.reload);
        EXPECT_EQ(may, run.may) << run.what;
        // A refused run records no targets, just like a run with nothing due.
        history.Record(may ? run.targets : std::vector<UpgradeTarget>{}, run.reload);
    }
}

}  // namespace
}  // namespace vemo
