// The window as the application builds it, on a device reached through ser2net's RFC 2217
// accepter: it connects, polls, and finds the device again after the server was down.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>

#include "link/command_codes.h"
#include "sim/pty_device.h"
#include "support/ser2net.h"
#include "support/window_on_line.h"

namespace vemo {
namespace {

TEST(WindowOverSer2net, ConnectsPollsAndFindsTheDeviceAgainWhenTheServerIsBack) {
    SimDevice device(SimIdentity{kModel78, 23, 0, 3, true});
    PtyDevice line(device, {});
    ASSERT_TRUE(line.Start()) << line.Error();
    test::Ser2net server(line.Path());
    ASSERT_TRUE(server.Start()) << "ser2net did not start; is it installed?";
    const auto polls = [&] {
        std::size_t count = 0;
        line.Change([&](SimDevice& d) {
            const std::vector<LoggedRequest>& requests = d.Requests();
            count = std::count_if(requests.begin(), requests.end(), [](const LoggedRequest& r) {
                return r.command == command::Identify;
            });
        });
        return count;
    };

    test::TempFolder base;
    test::WindowOnLine window(server.TelnetName(), base.Path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Connected(); }, 10000));
    const std::size_t connected = polls();
    QTest::qWait(1000);
    EXPECT_GE(polls() - connected, 3u) << "the settings panel polls about every 200 ms";

    server.Stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Connected(); }, 5000));
    ASSERT_TRUE(server.Start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.Connected(); }, 15000));
}

}  // namespace
}  // namespace vemo
