/*
 * Builds the status panel from template 133, finds its message line and progress bar, and sets
 * both to grey text; the bar and the panel start hidden. ShowMessage sets the line, arms the clear
 * timer, shows and repaints at once, and may wait on the injected clock. ShowProgress shows, moves
 * or hides the bar. Qt timer events go through WindowTimers to OnTimer, which clears only the
 * line.
 */
#include "window/c_info.h"

#include <QTimerEvent>
#include <algorithm>

#include "ui_template_133_status_panel.h"
#include "window/dialog_control.h"
#include "window/dialog_units.h"

namespace vemo {

CInfo::CInfo(Clock& clock, const StartupValues& startup, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Template133>()), clock_(clock), startup_(startup) {
    ui_->setupUi(this);
    MapDialogUnits(*this);
    line_ = FindControl<QLabel>(*this, kMessageLine);
    bar_ = FindControl<QProgressBar>(*this, kProgressBar);
    QPalette palette = this->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
        palette.setColor(role, QColor(kTextColour));
    }
    setPalette(palette);
    bar_->hide();  // no range yet
    hide();
}

CInfo::~CInfo() = default;

void CInfo::ShowMessage(const StatusMessage& message, Milliseconds duration, bool blocking) {
    line_->setText(QString::fromStdU16String(StatusText(message, startup_.UiLanguage)));
    timers_.Arm(kClearTimer, duration);
    show();
    // Paint now: the caller may keep the thread busy with the device for seconds.
    repaint();
    if (blocking) {
        // A negative duration is clamped, so the wait is then zero.
        clock_.Sleep(std::max(duration, Milliseconds(0)));
    }
}

void CInfo::ShowProgress(int range, int position) {
    QProgressBar& bar = *bar_;
    if (range == 0) {
        bar.hide();
        currentRange_ = 0;
        return;
    }
    // The range is set and the bar shown only on a new range: ShowProgress(100, 5) then (100, 6)
    // only moves the value.
    if (range != currentRange_) {
        bar.setRange(0, range);
        bar.show();
    }
    // Qt ignores a position outside the range; the bar stops at its ends instead.
    bar.setValue(std::clamp(position, bar.minimum(), bar.maximum()));
    currentRange_ = range;
}

void CInfo::OnTimer(int id) {
    // Stopping the timer makes each clear happen once, until the next message arms it again.
    timers_.Stop(id);
    line_->clear();
}

void CInfo::timerEvent(QTimerEvent* event) {
    // Timer ids that timers_ does not own go on to QWidget's own handling.
    if (!timers_.Deliver(event->timerId(), [this](int id) { OnTimer(id); })) {
        QWidget::timerEvent(event);
    }
}

}  // namespace vemo
