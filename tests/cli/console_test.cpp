// What a person reads on a terminal while the device works.
#include "cli/console.h"

#include <gtest/gtest.h>

#include <sstream>

#include "sim/virtual_clock.h"

namespace vemo {
namespace {

// Both terminal flags of CliStreams are set, so the console redraws in place on err with carriage
// returns and the erase-to-end-of-line code.
class ConsoleOnATerminal : public testing::Test {
protected:
    std::ostringstream out;
    std::ostringstream err;
    VirtualClock clock;
    Console console{CliStreams{out, err, true, true}, false, clock};
};

TEST_F(ConsoleOnATerminal, TheBarShowsItsTimeAndRate) {
    // After 2 s, 500 of 8000 bytes is 6 % (6.25 rounded down), 2 of the 40 bar characters, at 500
    // B / 2 s = 250 B/s; at the end 8000 B in 4 s is shown as 2.0 kB/s.
    console.ShowProgress(8000, 0);
    clock.Sleep(Milliseconds(2000));
    console.ShowProgress(8000, 500);
    clock.Sleep(Milliseconds(2000));
    console.ShowProgress(8000, 8000);
    console.ShowProgress(100, 100);  // the image's end: no second bar
    console.ShowMessage({.fixedText = u"done"}, Milliseconds(1), false);
    EXPECT_EQ(err.str(),
              "\r[##......................................] 6%  500/8000  2.0 s  250 B/s\x1b[K"
              "\r[########################################] 100%  8000/8000  4.0 s  "
              "2.0 kB/s\x1b[K\ndone\n");
}

TEST_F(ConsoleOnATerminal, ActivityCountsWholeSecondsAndLeavesNoTrace) {
    // 1200 ms shows 1 s; 1900 ms draws nothing new because the whole second is still 1; 2000 ms
    // shows 2 s. The message then erases the line before its own text.
    console.ShowActivity("waiting for the device", Milliseconds(1200));
    console.ShowActivity("waiting for the device", Milliseconds(1900));
    console.ShowActivity("waiting for the device", Milliseconds(2000));
    console.ShowMessage({.fixedText = u"Rebooting..."}, Milliseconds(1), false);
    EXPECT_EQ(err.str(),
              "\rwaiting for the device: 1 s\x1b[K\rwaiting for the device: 2 s\x1b[K\r\x1b[K"
              "Rebooting...\n");

    // A bar shows progress of its own; off a terminal nothing is drawn.
    err.str("");
    console.ShowProgress(10, 5);
    console.ShowActivity("waiting for the device", Milliseconds(3000));
    EXPECT_EQ(err.str().find("waiting"), std::string::npos);
    std::ostringstream log;
    Console plain{CliStreams{out, log, false, false}, false, clock};
    plain.ShowActivity("waiting for the device", Milliseconds(3000));
    EXPECT_TRUE(log.str().empty());
}

}  // namespace
}  // namespace vemo
