#include "window/widget_input.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <chrono>
#include <thread>

#include "sim/virtual_clock.h"
#include "window/c_info.h"
#include "window/dialog_control.h"

namespace vemo {
namespace {

class ClickCounter final : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void PostClick(QWidget& widget) {
    QCoreApplication::postEvent(
        &widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                 Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

TEST(WidgetInput, ClicksDuringTheTransferAreDroppedNotDeliveredAfterIt) {
    ClickCounter window;
    WidgetInput input(window);

    input.SetInputEnabled(false);
    EXPECT_FALSE(window.isEnabled());
    PostClick(window);
    input.DiscardPendingInput();
    input.SetInputEnabled(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 0);

    PostClick(window);  // the same click on the enabled window acts
    QCoreApplication::processEvents();
    EXPECT_EQ(window.presses, 1);
}

// A long image transfer discards input after every chunk; the status line's clearing timer,
// long due, must not run there, so the announcement stays until the next message.
TEST(WidgetInput, NoTimerActsInsideADiscard) {
    using namespace std::chrono_literals;
    VirtualClock clock;
    StartupValues startup;
    CInfo info(clock, startup);
    QWidget window;
    WidgetInput input(window);
    const QLabel& line = *FindControl<QLabel>(info, CInfo::kMessageLine);

    info.ShowMessage({.fixedText = u"upgrade to release  2.3"}, 1ms, false);
    input.SetInputEnabled(false);
    for (int chunk = 0; chunk < 3; ++chunk) {
        std::this_thread::sleep_for(20ms);  // the chunk's time on the line
        input.DiscardPendingInput();
        EXPECT_EQ(line.text(), "upgrade to release  2.3") << chunk;
    }
    input.SetInputEnabled(true);
    std::this_thread::sleep_for(20ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(line.text(), "") << "cleared once the event loop runs again";
}

}  // namespace
}  // namespace vemo
