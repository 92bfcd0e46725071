#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/beeper.h"
#include "platform/prompter.h"
#include "session/startup_values.h"
#include "session/status_sink.h"
#include "support/temp_folder.h"

namespace vemo::fuzz {

// The user of the core, who answers nothing. Status lines are worded as a front end would,
// so a line the core cannot word shows up.
class QuietUser final : public Prompter, public StatusSink, public Beeper {
public:
    void ShowMessageBox(std::u16string_view) override {}
    void ShowMessage(const StatusMessage& message, Milliseconds, bool) override {
        StatusText(message, kEnglish);
    }
    void ShowProgress(int, int) override {}
    void Beep(int, Milliseconds) override {}
};

}  // namespace vemo::fuzz
