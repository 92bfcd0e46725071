/*
 * Tests the status panel CInfo on a virtual clock. Messages appear in its line (control 1055) and
 * arm a clear timer for the message's duration. A blocking message advances the clock by that
 * duration before it returns. ShowProgress shows, moves, clamps and hides the bar (control 1000).
 * The tests fire timers by calling OnTimer directly, so no real time passes and the clock moves
 * only when CInfo itself sleeps.
 */
#include "window/c_info.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "sim/virtual_clock.h"
#include "window/dialog_control.h"

namespace vemo {
namespace {

using namespace std::chrono_literals;

// The VirtualClock makes a blocking wait visible as clock time. The lookups find controls by their
// resource id.
class StatusPanelTest : public testing::Test {
protected:
    QString Line() const { return FindControl<QLabel>(info, 1055)->text(); }
    QProgressBar& Bar() const { return *FindControl<QProgressBar>(info, 1000); }
    // Checked relative to the panel, so the bar's own shown state counts whether or not the panel
    // is on screen.
    bool BarShown() const { return Bar().isVisibleTo(&info); }

    VirtualClock clock;
    StartupValues startup;
    CInfo info{clock, startup};
};

// Each message re-arms the clear timer with its own duration: 200 ms, then 1000 ms.
TEST_F(StatusPanelTest, LineIsClearedOneDurationAfterTheLatestMessage) {
    info.ShowMessage({.row = kMsgWaitingConnection}, 200ms, false);
    EXPECT_EQ(Line(), "Waiting connection...");
    EXPECT_EQ(info.Timers().Period(CInfo::kClearTimer), 200ms);
    EXPECT_TRUE(info.isVisible());

    info.ShowMessage({.row = kMsgHardwareConnected}, 1000ms, false);
    EXPECT_EQ(Line(), "Hardware connected");
    EXPECT_EQ(info.Timers().Period(CInfo::kClearTimer), 1000ms) << "the new duration counts";
    EXPECT_EQ(clock.Now(), 0ms) << "not blocking";

    info.ShowProgress(10, 3);
    // Fires the clear timer at once. Clearing affects the line only; the panel and the bar keep
    // their state.
    info.OnTimer(CInfo::kClearTimer);
    EXPECT_TRUE(Line().isEmpty());
    EXPECT_FALSE(info.Timers().IsArmed(CInfo::kClearTimer));
    EXPECT_TRUE(info.isVisible()) << "the panel stays";
    EXPECT_TRUE(BarShown()) << "the bar is not the timer's business";
    EXPECT_EQ(Bar().value(), 3);
}

// A blocking message returns only after the clock has moved by its duration (0 to 1000 ms). The
// timer is still armed, so the text is cleared later.
TEST_F(StatusPanelTest, BlockingMessageWaitsItsDurationAndIsClearedAfterwards) {
    info.ShowMessage({.row = kMsgRebooting}, 1000ms, true);
    EXPECT_EQ(clock.Now(), 1000ms);
    EXPECT_EQ(Line(), "Rebooting...") << "still shown when the caller resumes";
    EXPECT_TRUE(info.Timers().IsArmed(CInfo::kClearTimer));
}

TEST_F(StatusPanelTest, TextIsDarkGrey) {
    const QLabel& line = *FindControl<QLabel>(info, 1055);
    EXPECT_EQ(line.palette().color(QPalette::WindowText), QColor(96, 96, 96));
}

// A range of 0 hides the bar. Any later non-zero range shows it again with the new position.
TEST_F(StatusPanelTest, RangeZeroHidesTheBarUntilARangeIsSetAgain) {
    EXPECT_FALSE(BarShown());
    info.ShowProgress(1, 0);  // an empty bar, as a connection attempt shows it
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Bar().maximum(), 1);
    EXPECT_EQ(Bar().value(), 0);

    info.ShowProgress(4096, 1024);
    info.ShowProgress(4096, 2048);  // same range: only the position moves
    EXPECT_EQ(Bar().maximum(), 4096);
    EXPECT_EQ(Bar().value(), 2048);

    info.ShowProgress(0, 0);
    EXPECT_FALSE(BarShown());
    info.ShowProgress(4096, 4096);  // the range it had before the bar was hidden
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Bar().value(), 4096);
}

// The position is clamped to 0..range: 250 becomes 100 and -5 becomes 0.
TEST_F(StatusPanelTest, PositionBeyondTheRangeStopsAtTheEnd) {
    info.ShowProgress(100, 250);
    EXPECT_EQ(Bar().value(), 100);
    info.ShowProgress(100, -5);
    EXPECT_EQ(Bar().value(), 0);
}

}  // namespace
}  // namespace vemo
