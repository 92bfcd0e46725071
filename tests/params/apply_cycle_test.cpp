/*
 * Tests ApplyCycle, which decides on each Tick which ApplyCycleSteps callbacks to run: write,
 * store defaults, beep, poll or read. RecordingSteps logs every callback and turns a run of ticks
 * into one string per tick, so each test states the whole sequence. Schedule sets a countdown
 * whose last tick writes, and polling resumes on the following tick. RequestDefaults makes the
 * next write also store and signal defaults, and Reset drops both pending actions.
 */
#include "params/apply_cycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemo {
namespace {

// Writes down what each tick asked for.
class RecordingSteps final : public ApplyCycleSteps {
public:
    void WriteCurrentParameters() override { log.push_back("write"); }
    void StoreDefaultParameters() override { log.push_back("defaults"); }
    void SignalDefaultsStored() override { log.push_back("beep"); }
    // Returns deviceChanged, so a test decides whether the poll reports a change on the device.
    bool PollReportsChange() override {
        log.push_back("poll");
        return deviceChanged;
    }
    void ReadParameters() override { log.push_back("read"); }

    // What each of `count` ticks did, "-" for a tick that did nothing.
    std::vector<std::string> Ticks(ApplyCycle& cycle, int count) {
        std::vector<std::string> ticks;
        for (int i = 0; i < count; ++i) {
            // The log is cleared before each tick, so each entry holds only that tick's steps.
            log.clear();
            cycle.Tick(*this);
            std::string done;
            for (const std::string& step : log) {
                done += (done.empty() ? "" : " ") + step;
            }
            // "-" marks a quiet tick, so runs of idle ticks stay countable.
            ticks.push_back(done.empty() ? "-" : done);
        }
        return ticks;
    }

    bool deviceChanged = false;
    std::vector<std::string> log;
};

using Ticks = std::vector<std::string>;

TEST(ApplyCycle, AnEditIsWrittenOnItsLastTickWithoutPollsBefore) {
    RecordingSteps steps;
    ApplyCycle cycle;
    EXPECT_EQ(steps.Ticks(cycle, 1), Ticks{"poll"});
    cycle.Schedule(ApplyCycle::kAfterEdit);
    // kAfterEdit gives two quiet ticks and then the write, with the poll back on the fourth tick.
    // kAfterSliderMove waits nine quiet ticks before its write.
    EXPECT_EQ(steps.Ticks(cycle, 4), (Ticks{"-", "-", "write", "poll"}));
    cycle.Schedule(ApplyCycle::kAfterSliderMove);
    EXPECT_EQ(steps.Ticks(cycle, 11),
              (Ticks{"-", "-", "-", "-", "-", "-", "-", "-", "-", "write", "poll"}));
}

TEST(ApplyCycle, DefaultsAreStoredOnceAfterTheNextWrite) {
    RecordingSteps steps;
    ApplyCycle cycle;
    cycle.RequestDefaults();
    // A request alone sets the countdown to 1, so the very next tick writes.
    EXPECT_EQ(cycle.ApplyCountdown(), 1);
    EXPECT_EQ(steps.Ticks(cycle, 2), (Ticks{"write defaults beep", "poll"}));
    EXPECT_FALSE(cycle.DefaultsRequested());
    cycle.Schedule(ApplyCycle::kAfterEdit);
    // The later write stores no defaults because the first write used up the request, and no poll
    // happens on a writing tick.
    EXPECT_EQ(steps.Ticks(cycle, 3), (Ticks{"-", "-", "write"}));
}

TEST(ApplyCycle, AnEditAfterTheRequestDelaysTheDefaultsWithTheWrite) {
    RecordingSteps steps;
    ApplyCycle cycle;
    cycle.RequestDefaults();
    cycle.Schedule(ApplyCycle::kAfterEdit);
    // The edit's longer countdown replaces the request's 1, and the defaults still come with that
    // delayed write.
    EXPECT_EQ(steps.Ticks(cycle, 3), (Ticks{"-", "-", "write defaults beep"}));
}

TEST(ApplyCycle, AChangeOnTheDeviceIsReadOnTheTickThatPollsIt) {
    RecordingSteps steps;
    steps.deviceChanged = true;
    ApplyCycle cycle;
    // Every idle tick polls, and a reported change is read on that same tick.
    EXPECT_EQ(steps.Ticks(cycle, 2), (Ticks{"poll read", "poll read"}));
}

TEST(ApplyCycle, ANewConnectionDropsWhatWasPending) {
    RecordingSteps steps;
    ApplyCycle cycle;
    cycle.RequestDefaults();
    cycle.Reset();
    EXPECT_EQ(cycle.ApplyCountdown(), 0);
    EXPECT_FALSE(cycle.DefaultsRequested());
    // After Reset the first tick is a plain poll, with no write.
    EXPECT_EQ(steps.Ticks(cycle, 1), Ticks{"poll"});
}

}  // namespace
}  // namespace vemo
