#include "window/kora_panel_dlg.h"

#include <QIcon>
#include <QScreen>
#include <QTimerEvent>

#include "link/cxmit.h"
#include "session/product_version.h"
#include "session/session_flags.h"
#include "session/startup_values.h"
#include "session/translations.h"
#include "session/version_text.h"
#include "ui_template_102_main_window.h"
#include "window/c_info.h"
#include "window/c_setting.h"
#include "window/dialog_units.h"

namespace vemo {

namespace {

constexpr Milliseconds kFirstAttempt{100};
constexpr Milliseconds kRetryAttempt{1000};
constexpr Milliseconds kAttemptAfterLoss{100};
constexpr Milliseconds kFirstWatch{1000};
constexpr Milliseconds kWatch{100};
constexpr Milliseconds kSearchingMessage{200};
constexpr Milliseconds kConnectedMessage{1000};
// The window's outer height exceeds its panels by this much, caption and frame included.
constexpr int kFrameAllowance = 20;

}  // namespace

CKoraPanelDlg::CKoraPanelDlg(const StartupValues& startup, CXmit& xmit, SessionFlags& flags,
                             CSetting& setting, CInfo& info, FirmwareUpgradeHook runFirmwareUpgrade,
                             QWidget* parent)
    // A caption with a system menu and a close box: no minimise or maximise box, and a frame
    // that does not resize.
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui_(std::make_unique<Ui::Template102>()),
      startup_(startup),
      xmit_(xmit),
      flags_(flags),
      setting_(setting),
      info_(info),
      runFirmwareUpgrade_(std::move(runFirmwareUpgrade)) {
    ui_->setupUi(this);
    MapDialogUnits(*this);
    setWindowIcon(QIcon(QStringLiteral(":/icon_127.xpm")));
    setWindowTitle(Title(false));
    setting_.setParent(this);
    setting_.hide();
    setting_.FirstSetUp();
    info_.setParent(this);
    info_.hide();
    // Laid out before it is first shown: the window opens at its searching size, never as an
    // empty template. It stands where the template would stand centred on the screen, so the
    // panel has room to open downwards once a device is connected.
    const QSize templateSize = size();
    UpdateLayout(nullptr);
    if (const QScreen* display = screen()) {
        move(display->availableGeometry().center() -
             QPoint(templateSize.width() / 2, templateSize.height() / 2));
    }
    timers_.Arm(kConnectTimer, kFirstAttempt);
}

CKoraPanelDlg::~CKoraPanelDlg() {
    // The panels outlive the window; Qt would otherwise delete them with it.
    setting_.StopTimer();
    setting_.hide();
    setting_.setParent(nullptr);
    info_.hide();
    info_.setParent(nullptr);
}

void CKoraPanelDlg::OnTimer(int id) {
    timers_.Stop(id);
    if (id == kConnectTimer) {
        OnConnectTimer();
    } else if (id == kWatchTimer) {
        OnWatchTimer();
    }
}

void CKoraPanelDlg::OnConnectTimer() {
    if (TryConnect()) {
        timers_.Arm(kWatchTimer, kFirstWatch);
    } else {
        timers_.Arm(kConnectTimer, kRetryAttempt);
    }
}

void CKoraPanelDlg::OnWatchTimer() {
    const bool lost = xmit_.TakeLinkLost();
    // The reload request stays raised: the next attempt's upgrade run clears it.
    if (!lost && !flags_.FirmwareReloadRequest) {
        timers_.Arm(kWatchTimer, kWatch);
        return;
    }
    setting_.StopTimer();
    setting_.hide();
    UpdateLayout(nullptr);
    if (xmit_.IsPortOpen()) {
        xmit_.ClosePort();
    }
    timers_.Arm(kConnectTimer, kAttemptAfterLoss);
}

bool CKoraPanelDlg::TryConnect() {
    info_.ShowMessage({.row = kMsgWaitingConnection}, kSearchingMessage, false);
    info_.ShowProgress(1, 0);
    UpdateLayout(nullptr);
    if (!xmit_.FindDevice()) {
        return false;
    }
    if (runFirmwareUpgrade_()) {
        return false;  // the device restarted; the next attempt scans for it again
    }
    UpdateLayout(&setting_);
    setting_.SetUpForDevice(xmit_.Identity());
    info_.ShowMessage({.row = kMsgHardwareConnected}, kConnectedMessage, false);
    return true;
}

void CKoraPanelDlg::UpdateLayout(CSetting* setting) {
    int y = 0;
    if (setting != nullptr) {
        // Ordinary users see only the upper area, down to the frame's bottom edge.
        const int height =
            startup_.ManufacturerMode ? setting->FullSize().height() : setting->UpperAreaHeight();
        setting->setGeometry(0, 0, setting->FullSize().width(), height);
        y = height;
    } else {
        setting_.hide();
    }
    info_.move(0, y);
    info_.show();
    // Qt sizes the client area; the outer height is what counts, frame included. The user
    // cannot resize the window: its size is always this one.
    const int frameExtra = frameGeometry().height() - geometry().height();
    setFixedSize(width(), y + info_.height() + kFrameAllowance - frameExtra);
    setWindowTitle(Title(setting != nullptr));
}

QString CKoraPanelDlg::Title(bool connected) const {
    QString title = QStringLiteral("VEMO Software %1 - NORVAL TECH")
                        .arg(QString::fromUtf8(kProductVersion.data(),
                                               static_cast<qsizetype>(kProductVersion.size())));
    if (connected) {
        const DeviceIdentity& identity = xmit_.Identity();
        title += QStringLiteral(" (S%1H%2)")
                     .arg(QString::fromStdString(VersionText(identity.SoftwareVersion)))
                     .arg(identity.HardwareVersion);
    }
    return title;
}

void CKoraPanelDlg::timerEvent(QTimerEvent* event) {
    if (!timers_.Deliver(event->timerId(), [this](int id) { OnTimer(id); })) {
        QDialog::timerEvent(event);
    }
}

}  // namespace vemo
