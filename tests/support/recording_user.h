#pragma once

#include <string>
#include <vector>

#include "platform/beeper.h"
#include "session/startup_values.h"
#include "session/status_sink.h"

namespace vemo::test {

// Remembers every beep, so a test can check what the user heard.
class RecordingBeeper final : public Beeper {
public:
    struct Sound {
        int frequencyHz;
        Milliseconds duration;
        bool operator==(const Sound&) const = default;
    };
    void Beep(int frequencyHz, Milliseconds duration) override {
        sounds.push_back({frequencyHz, duration});
    }
    std::vector<Sound> sounds;
};

// Remembers every status line, worded in `language`, and progress step.
class RecordingStatusSink final : public StatusSink {
public:
    struct Message {
        std::u16string text;
        Milliseconds duration;
        bool blocking;
        bool operator==(const Message&) const = default;
    };
    void ShowMessage(const StatusMessage& message, Milliseconds duration, bool blocking) override {
        messages.push_back({StatusText(message, language), duration, blocking});
    }
    void ShowProgress(int range, int position) override { progress.emplace_back(range, position); }
    int language = kEnglish;
    std::vector<Message> messages;
    std::vector<std::pair<int, int>> progress;
};

}  // namespace vemo::test
