#pragma once

#include <functional>

#include "window/window_prompter.h"
#include "window/window_timers.h"

namespace vemo {

// A window's questions, asked with that window's timer stopped. A modal box runs an event loop
// of its own: a tick inside it could write to the device while the user is still being asked
// about a value, and open a second box over the first.
class PausingPrompter final : public WindowPrompter {
public:
    // The timer `timerId` of `timers` is stopped while a question is open and armed again
    // afterwards with its period, unless `mayResume` says it has been stopped for good meanwhile.
    PausingPrompter(WindowPrompter& prompter, WindowTimers& timers, int timerId,
                    std::function<bool()> mayResume);

    void ShowMessageBox(std::u16string_view text) override;
    bool AskYesNo(std::u16string_view question) override;
    std::optional<std::filesystem::path> ChooseFile(const FileDialogRequest& request) override;

private:
    std::optional<Milliseconds> Pause();
    void Resume(std::optional<Milliseconds> period);

    WindowPrompter& prompter_;
    WindowTimers& timers_;
    int timerId_;
    std::function<bool()> mayResume_;
};

}  // namespace vemo
