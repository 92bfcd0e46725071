/*
 * Tests the main window's connection supervisor against an in-process simulated serial bus driven
 * by a virtual clock. Each test opens the dialog, then advances time one armed timer at a time
 * with Tick. The connect timer scans the ports and, when it finds the device, runs the injected
 * upgrade callback and shows the setting panel. The watch timer checks the live link and drops
 * back to searching when the link was lost or a firmware reload is requested. A parameterised
 * suite checks the window layout in normal and manufacturer mode.
 */
#include "window/kora_panel_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>

#include "link/cxmit.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "sim/in_process_port.h"
#include "support/answering_prompter.h"
#include "support/recording_user.h"
#include "window/c_info.h"
#include "window/c_setting.h"
#include "window/dialog_control.h"

namespace vemo {
namespace {

using namespace std::chrono_literals;

// ExpectSearching expects this exact title; ExpectConnected expects it with the device's version
// appended in parentheses.
const QString kTitle = QStringLiteral("VEMO Software 2.2 - NORVAL TECH");

// The main window on the in-process simulated machine: a silent port 0, nothing at 1 and
// the device on port 2.
class SupervisorTest : public testing::Test {
protected:
    SupervisorTest() {
        bus.AddPort("ttyS0");
        bus.AddPort("ttyUSB0", &device);
    }

    void Open() {
        // The upgrade callback counts its runs and clears FirmwareReloadRequest, which is the only
        // place the flag is cleared. Its return value tells the dialog whether the device
        // restarted, which ends that connection attempt.
        dialog = std::make_unique<CKoraPanelDlg>(startup, xmit, flags, setting, info, [this] {
            ++upgradeRuns;
            flags.FirmwareReloadRequest = false;
            return upgradeRestartsDevice;
        });
    }

    // Lets the armed timer of the main window run out and handles it; returns its id.
    int Tick() {
        // The EXPECT_NE asserts that exactly one timer is armed; if both or neither were armed,
        // Tick would pick the watch timer.
        const WindowTimers& timers = dialog->Timers();
        EXPECT_NE(timers.IsArmed(CKoraPanelDlg::kConnectTimer),
                  timers.IsArmed(CKoraPanelDlg::kWatchTimer))
            << "exactly one of the two timers is armed";
        const int id = timers.IsArmed(CKoraPanelDlg::kConnectTimer) ? CKoraPanelDlg::kConnectTimer
                                                                    : CKoraPanelDlg::kWatchTimer;
        // The clock is advanced by the armed period before the event is delivered, so the handler
        // sees that the timer's time has passed.
        clock.Sleep(*timers.Period(id));
        dialog->OnTimer(id);
        return id;
    }

    std::optional<Milliseconds> Armed(int id) const { return dialog->Timers().Period(id); }
    // The status line is the label with control id 1055 inside the info panel.
    QString StatusLine() const { return FindControl<QLabel>(info, 1055)->text(); }
    bool PanelShown() const { return setting.isVisibleTo(dialog.get()); }
    int WindowHeight() const { return dialog->frameGeometry().height(); }

    void ExpectSearching() const {
        EXPECT_EQ(dialog->windowTitle(), kTitle);
        EXPECT_FALSE(PanelShown());
        EXPECT_FALSE(setting.Timers().IsArmed(CSetting::kCycleTimer));
        EXPECT_TRUE(info.isVisibleTo(dialog.get()));
        EXPECT_EQ(info.pos(), QPoint(0, 0));
        // While searching, only the info panel is laid out, so the window is the info height plus
        // 20 pixels of frame.
        EXPECT_EQ(WindowHeight(), info.height() + 20);
        ExpectFixedSize();
    }

    // The user cannot resize the window.
    void ExpectFixedSize() const {
        EXPECT_EQ(dialog->minimumSize(), dialog->size());
        EXPECT_EQ(dialog->maximumSize(), dialog->size());
    }

    void ExpectConnected() const {
        EXPECT_EQ(dialog->windowTitle(), kTitle + " (S2.3H3)");
        EXPECT_TRUE(PanelShown());
        // Once connected, the setting panel cycles every 100 ms and the info panel's clear timer
        // runs at 1000 ms.
        EXPECT_EQ(setting.Timers().Period(CSetting::kCycleTimer), 100ms);
        EXPECT_EQ(StatusLine(), "Hardware connected");
        EXPECT_EQ(info.Timers().Period(CInfo::kClearTimer), 1000ms);
        EXPECT_TRUE(xmit.IsPortOpen());
        ExpectFixedSize();
    }

    // Members are constructed in declaration order, so each one is built from members declared
    // above it: port needs bus and clock, xmit needs port, and setting needs almost everything.
    VirtualClock clock;
    SimDevice device{SimIdentity{0x78, 23, 0, 3, true}};
    SimBus bus;
    InProcessPort port{bus, clock};
    // Number 1 names a port that was never added to the bus, so the scan cannot open it; the
    // device is found as port number 2.
    FixedPortCatalogue catalogue{{{0, "ttyS0"}, {1, "ttyS1"}, {2, "ttyUSB0"}}};
    CXmit xmit{port, catalogue, clock};
    SessionFlags flags;
    StartupValues startup;
    CInfo info{clock, startup};
    test::RecordingBeeper beeper;
    test::AnsweringPrompter prompter;
    CSetting setting{PanelContext{startup, xmit, flags, beeper, info, prompter}};
    int upgradeRuns = 0;
    bool upgradeRestartsDevice = false;
    std::unique_ptr<CKoraPanelDlg> dialog;
};

TEST_F(SupervisorTest, ConnectsDropsAFailedLinkAndFindsTheDeviceAgainOnTheSamePort) {
    Open();
    ExpectSearching();  // laid out before it is first shown: no empty template on screen
    EXPECT_EQ(Armed(CKoraPanelDlg::kConnectTimer), 100ms) << "first attempt soon after set-up";

    EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
    ExpectConnected();
    EXPECT_EQ(xmit.PortNumber(), 2);
    EXPECT_EQ(upgradeRuns, 1) << "every attempt that finds a device runs the upgrade";
    // The first watch comes after 1000 ms; later watches come every 100 ms.
    EXPECT_EQ(Armed(CKoraPanelDlg::kWatchTimer), 1000ms);

    EXPECT_EQ(Tick(), CKoraPanelDlg::kWatchTimer);
    EXPECT_EQ(Armed(CKoraPanelDlg::kWatchTimer), 100ms) << "a quiet watch";

    // A refusal is an answer: the link stays.
    device.faults.Script({Fault{FaultKind::Refusal}});
    // A refusal makes PollStatus report version 0, but because the device answered, the next watch
    // keeps the panel.
    EXPECT_EQ(xmit.PollStatus().softwareVersion, 0);
    EXPECT_EQ(Tick(), CKoraPanelDlg::kWatchTimer);
    EXPECT_EQ(Armed(CKoraPanelDlg::kWatchTimer), 100ms);
    EXPECT_TRUE(PanelShown());

    // A request left unanswered loses the link; the next watch tick tears the connection down.
    device.faults.Script({Fault{FaultKind::NoReply}});
    // A missing reply sets the link-lost state in xmit. The following watch tick consumes it,
    // closes the port and schedules a reconnect after 100 ms.
    EXPECT_EQ(xmit.PollStatus().softwareVersion, 0);
    EXPECT_EQ(Tick(), CKoraPanelDlg::kWatchTimer);
    ExpectSearching();
    EXPECT_FALSE(xmit.IsPortOpen());
    EXPECT_FALSE(xmit.LinkLost()) << "the watch takes the loss";
    EXPECT_EQ(Armed(CKoraPanelDlg::kConnectTimer), 100ms);

    // The recorded opens are cleared so that only the reconnect scan is checked: it tries ttyUSB0
    // first and stops there.
    bus.openAttempts.clear();
    EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
    ExpectConnected();
    EXPECT_EQ(bus.openAttempts, std::vector<std::string>{"ttyUSB0"}) << "the scan starts there";
}

TEST_F(SupervisorTest, ReloadRequestDropsAHealthyLinkAndTheNextAttemptRunsTheUpgrade) {
    Open();
    Tick();
    ExpectConnected();

    // The reload request drops a link that still answers. The flag survives the teardown and is
    // cleared only when the next connect attempt runs the upgrade, which is why the counter
    // reaches 2.
    flags.FirmwareReloadRequest = true;
    EXPECT_EQ(Tick(), CKoraPanelDlg::kWatchTimer);
    ExpectSearching();
    EXPECT_FALSE(xmit.IsPortOpen());
    EXPECT_TRUE(flags.FirmwareReloadRequest) << "only the upgrade run clears it";
    EXPECT_EQ(Armed(CKoraPanelDlg::kConnectTimer), 100ms);

    EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
    EXPECT_EQ(upgradeRuns, 2);
    ExpectConnected();
    EXPECT_EQ(Tick(), CKoraPanelDlg::kWatchTimer);
    EXPECT_EQ(Armed(CKoraPanelDlg::kWatchTimer), 100ms) << "request served, link kept";
}

TEST_F(SupervisorTest, UpgradeThatRestartedTheDeviceEndsTheAttempt) {
    // When the upgrade reports a restart, the attempt is abandoned and the retry waits 1000 ms
    // instead of 100 ms.
    upgradeRestartsDevice = true;
    Open();
    EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
    EXPECT_EQ(upgradeRuns, 1);
    ExpectSearching();
    EXPECT_EQ(Armed(CKoraPanelDlg::kConnectTimer), 1000ms);

    upgradeRestartsDevice = false;
    EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
    ExpectConnected();
}

TEST_F(SupervisorTest, WithoutADeviceAttemptsEverySecondShowingOnlyTheWaitingMessage) {
    // With the device's port removed, every scan fails, so the upgrade never runs.
    bus.RemovePort("ttyUSB0");
    startup.UiLanguage = kPolish;
    Open();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Milliseconds start = clock.Now();
        EXPECT_EQ(Tick(), CKoraPanelDlg::kConnectTimer);
        ExpectSearching();
        EXPECT_EQ(StatusLine(), QString::fromUtf16(u"Oczekujące połączenie..."));
        // While waiting, the clear timer is 200 ms and the progress bar sits at 0 of a range of 1.
        EXPECT_EQ(info.Timers().Period(CInfo::kClearTimer), 200ms);
        const QProgressBar& bar = *FindControl<QProgressBar>(info, 1000);
        EXPECT_TRUE(bar.isVisibleTo(&info));
        EXPECT_EQ(bar.maximum(), 1);
        EXPECT_EQ(bar.value(), 0);
        EXPECT_EQ(Armed(CKoraPanelDlg::kConnectTimer), 1000ms);
        EXPECT_GT(clock.Now(), start) << "the scan itself takes time";
    }
    EXPECT_EQ(upgradeRuns, 0);
}

// Normal mode shows the upper area down to frame 1072; manufacturer mode the whole panel.
class LayoutTest : public SupervisorTest, public testing::WithParamInterface<bool> {};

TEST_P(LayoutTest, PanelAboveTheStatusPanelAndTwentyPixelsOfFrame) {
    const bool manufacturer = GetParam();
    // In normal mode the setting panel is cut to UpperAreaHeight; manufacturer mode gives it the
    // full height. The info panel always sits directly below it.
    startup.ManufacturerMode = manufacturer;
    Open();
    Tick();
    ExpectConnected();

    const int upper = setting.UpperAreaHeight();
    const QSize full = setting.FullSize();
    ASSERT_LT(upper, full.height());
    EXPECT_EQ(setting.geometry(), QRect(0, 0, full.width(), manufacturer ? full.height() : upper));
    EXPECT_EQ(info.pos(), QPoint(0, setting.height()));
    EXPECT_EQ(WindowHeight(), setting.height() + info.height() + 20);

    // The last control of the upper area is in view; the lower area only for the maker.
    EXPECT_LE(FindControl(setting, 1080)->geometry().bottom(), setting.height());
    for (int lowerControl : {1060, 1078, 1068, 1070, 1071, 1073, 1074, 1075, 1076, 1077}) {
        EXPECT_EQ(FindControl(setting, lowerControl)->geometry().bottom() < setting.height(),
                  manufacturer)
            << lowerControl;
    }
}

// The name generator turns the bool parameter into readable test suffixes.
INSTANTIATE_TEST_SUITE_P(Modes, LayoutTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Manufacturer" : "Normal"; });

}  // namespace
}  // namespace vemo
