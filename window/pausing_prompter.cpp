/*
 * Each question runs between Pause and Resume. Pause records the timer's period and then stops the
 * timer. The wrapped prompter then asks, and Resume arms the timer again with the recorded period.
 */
#include "window/pausing_prompter.h"

#include <utility>

namespace vemo {

PausingPrompter::PausingPrompter(WindowPrompter& prompter, WindowTimers& timers, int timerId,
                                 std::function<bool()> mayResume)
    : prompter_(prompter), timers_(timers), timerId_(timerId), mayResume_(std::move(mayResume)) {}

std::optional<Milliseconds> PausingPrompter::Pause() {
    // The period must be read before stopping, because Period gives nothing for a timer that is
    // not armed.
    const std::optional<Milliseconds> period = timers_.Period(timerId_);
    timers_.Stop(timerId_);
    return period;
}

void PausingPrompter::Resume(std::optional<Milliseconds> period) {
    // A timer that was not running (a question asked from inside its own tick) is left to the
    // tick to arm again.
    if (period && mayResume_()) {
        // The timer restarts with its full period, so the next tick comes one whole period after
        // the question closes.
        timers_.Arm(timerId_, *period);
    }
}

void PausingPrompter::ShowMessageBox(std::u16string_view text) {
    const std::optional<Milliseconds> period = Pause();
    prompter_.ShowMessageBox(text);
    Resume(period);
}

bool PausingPrompter::AskYesNo(std::u16string_view question) {
    const std::optional<Milliseconds> period = Pause();
    const bool yes = prompter_.AskYesNo(question);
    // The answer is held so that the timer is resumed before returning.
    Resume(period);
    return yes;
}

std::optional<std::filesystem::path> PausingPrompter::ChooseFile(const FileDialogRequest& request) {
    const std::optional<Milliseconds> period = Pause();
    std::optional<std::filesystem::path> chosen = prompter_.ChooseFile(request);
    Resume(period);
    return chosen;
}

}  // namespace vemo
