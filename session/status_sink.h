#pragma once

#include "platform/clock.h"
#include "session/status_message.h"

namespace vemo {

// Where the core tells the user what is going on: the status line and the progress bar.
// The window's status panel implements it; the command line and tests have their own, and
// each words the messages with StatusText.
class StatusSink {
public:
    virtual ~StatusSink() = default;
    // Shows a line that clears itself `duration` after the latest message. With `blocking`
    // the call returns only after that duration.
    virtual void ShowMessage(const StatusMessage& message, Milliseconds duration,
                             bool blocking) = 0;
    // Range 0 hides the bar; any other range shows it from 0 to `range` at `position`.
    virtual void ShowProgress(int range, int position) = 0;
};

}  // namespace vemo
