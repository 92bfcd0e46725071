// The ways the window once wrote to the device without being asked, tried on the real window
// (offscreen) with a simulated device in the same process: the keyboard in the hidden lower
// area, a device value that fails its check at connection, and the mouse wheel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "link/command_codes.h"
#include "link/cxmit.h"
#include "params/panel_control_ids.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "sim/in_process_port.h"
#include "support/answering_prompter.h"
#include "support/object_access.h"
#include "support/recording_user.h"
#include "window/c_info.h"
#include "window/c_setting.h"
#include "window/dialog_control.h"
#include "window/kora_panel_dlg.h"
#include "window/qt_prompter.h"

namespace vemo {
namespace {

using namespace std::chrono_literals;
using namespace panel_id;

// Requests that change what the device holds: parameter writes, command lines, files,
// restarts.
std::vector<std::uint8_t> Writes(const std::vector<LoggedRequest>& requests) {
    std::vector<std::uint8_t> writes;
    for (const LoggedRequest& request : requests) {
        switch (request.command) {
            case command::WriteParameters:
            case command::CommandLine:
            case command::RemoteFile:
            case command::Restart82:
                writes.push_back(request.command);
                break;
            case command::ObjectAccess:
                if (test::OpenedForWriting(request)) {
                    writes.push_back(request.command);
                }
                break;
            default:
                break;
        }
    }
    return writes;
}

// The main window in normal mode on a simulated model 0x82, connected and active.
class UnaskedWritesTest : public testing::Test {
protected:
    UnaskedWritesTest() { bus.AddPort("ttyUSB0", &device); }

    // `prompter` answers the panel's questions: recorded, or real message boxes.
    void Connect(WindowPrompter& prompter) {
        setting =
            std::make_unique<CSetting>(PanelContext{startup, xmit, flags, beeper, info, prompter});
        dialog = std::make_unique<CKoraPanelDlg>(startup, xmit, flags, *setting, info, [this] {
            flags.FirmwareReloadRequest = false;
            return false;
        });
        dialog->OnTimer(CKoraPanelDlg::kConnectTimer);
        ASSERT_TRUE(setting->isVisibleTo(dialog.get()));
    }

    void Activate() {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Runs the panel's cycle for `ticks` ticks, as its timer would.
    void Ticks(int ticks) {
        for (int tick = 0; tick < ticks; ++tick) {
            clock.Sleep(200ms);
            setting->OnTimer(CSetting::kCycleTimer);
        }
    }

    template <class Control = QWidget>
    Control& Find(int id) {
        return *FindControl<Control>(*setting, id);
    }

    VirtualClock clock;
    SimDevice device{SimIdentity{kModel82, 23, 0, 3, true}};
    SimBus bus;
    InProcessPort port{bus, clock};
    FixedPortCatalogue catalogue{{{0, "ttyUSB0"}}};
    CXmit xmit{port, catalogue, clock};
    SessionFlags flags;
    StartupValues startup;
    CInfo info{clock, startup};
    test::RecordingBeeper beeper;
    test::AnsweringPrompter answering;
    std::unique_ptr<CSetting> setting;
    std::unique_ptr<CKoraPanelDlg> dialog;
};

TEST_F(UnaskedWritesTest, InNormalModeNoKeyReachesTheLowerArea) {
    Connect(answering);
    Activate();
    device.ClearRequests();
    const int frameBottom = Find(UpperAreaFrame).geometry().bottom();

    // What once stored the defaults: the E.I.T. text, Tab twice, Space.
    Find(EitTextField).setFocus();
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    // Then the whole Tab order, both ways round.
    for (int step = 0; step < 80; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, step < 40 ? Qt::Key_Tab : Qt::Key_Backtab);
        focus = QApplication::focusWidget();
        if (focus != nullptr && setting->isAncestorOf(focus)) {
            EXPECT_LE(focus->mapTo(setting.get(), QPoint(0, 0)).y(), frameBottom)
                << focus->objectName().toStdString() << " took the focus";
        }
    }
    Ticks(12);
    EXPECT_EQ(Writes(device.Requests()), std::vector<std::uint8_t>{});
    EXPECT_TRUE(answering.requests.empty()) << "no file dialog opened";
}

// The check at connection reports a device value out of range in one box at a time, and
// neither the box nor closing it writes anything: the value stays shown until the user mends it.
TEST_F(UnaskedWritesTest, AValueFailingItsCheckAtConnectionOpensOneBoxAndWritesNothing) {
    // A frequency of 0 in the block: the 32-bit field after the reference text and three bytes.
    std::vector<std::uint8_t>& block = device.parameterBlock;
    const auto frequency = std::find(block.begin(), block.end(), 0) + 4;
    std::fill(frequency, frequency + 4, 0);
    QtPrompter boxes;
    int mostOpen = 0;
    QString text;
    QElapsedTimer open;
    open.start();
    // Watches the boxes in their own event loops, long enough for the cycle to have ticked
    // several times, then closes them.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        std::vector<QMessageBox*> shown;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                shown.push_back(box);
            }
        }
        mostOpen = std::max(mostOpen, static_cast<int>(shown.size()));
        if (!shown.empty()) {
            text = shown.front()->text();
        }
        if (open.elapsed() > 1000) {
            for (QMessageBox* box : shown) {
                box->done(QMessageBox::Ok);
            }
        }
    });
    watcher.start(20);
    Connect(boxes);
    watcher.stop();

    EXPECT_EQ(mostOpen, 1);
    EXPECT_EQ(text, "Enter an integer between 47000 and 862000.");
    Ticks(12);
    EXPECT_EQ(Writes(device.Requests()), std::vector<std::uint8_t>{});
    EXPECT_EQ(Find<QLineEdit>(FrequencyField).text(), "0");
}

TEST_F(UnaskedWritesTest, TheWheelOverAListOrSliderWithoutTheFocusChangesNothing) {
    Connect(answering);
    Activate();
    device.ClearRequests();
    Find(FrequencyField).setFocus();
    const auto wheel = [](QWidget& control) {
        const QPointF at = QRectF(control.rect()).center();
        QWheelEvent event(at, control.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&control, &event);
    };
    for (int id : {GuardIntervalList, StandardList}) {
        auto& list = Find<QComboBox>(id);
        const int before = list.currentIndex();
        wheel(list);
        EXPECT_EQ(list.currentIndex(), before) << id;
    }
    for (int id : {LevelSlider, LightSlider}) {
        auto& slider = Find<QSlider>(id);
        const int before = slider.value();
        wheel(slider);
        EXPECT_EQ(slider.value(), before) << id;
    }
    Ticks(12);
    EXPECT_EQ(Writes(device.Requests()), std::vector<std::uint8_t>{});

    // With the focus the list takes the wheel, and the change is written as any edit is.
    auto& guard = Find<QComboBox>(GuardIntervalList);
    guard.setFocus();
    const int before = guard.currentIndex();
    wheel(guard);
    EXPECT_NE(guard.currentIndex(), before);
    Ticks(3);
    EXPECT_EQ(Writes(device.Requests()), std::vector<std::uint8_t>{command::WriteParameters});
}

}  // namespace
}  // namespace vemo
