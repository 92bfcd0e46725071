#include "window/widget_input.h"

#include <QCoreApplication>
#include <QEvent>

namespace vemo {

namespace {

// Holds back every timer event while installed. A held timer keeps running and fires again
// one period later, once the transfer has let the event loop go.
class TimerEventHold final : public QObject {
protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        return event->type() == QEvent::Timer;
    }
};

}  // namespace

void WidgetInput::SetInputEnabled(bool enabled) {
    window_.setEnabled(enabled);
}

void WidgetInput::DiscardPendingInput() {
    if (window_.isEnabled()) {
        return;
    }
    TimerEventHold hold;
    QCoreApplication::instance()->installEventFilter(&hold);
    QCoreApplication::processEvents();
    QCoreApplication::instance()->removeEventFilter(&hold);
}

}  // namespace vemo
