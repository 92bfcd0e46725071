#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "cli/exit_code.h"
#include "cli/json_line.h"
#include "platform/beeper.h"
#include "platform/prompter.h"
#include "session/startup_values.h"
#include "session/status_sink.h"

namespace vemo {

// Where `vemo` writes, and whether each stream is a terminal.
struct CliStreams {
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
    bool errIsTerminal = false;
};

// The user of a `vemo` run, as the core and the commands reach them. Results go to standard
// output; status lines, progress, beeps and errors to standard error, so a script can take
// the results apart. With --json every one of them is a JSON object a line on standard output
// instead (errors are also written to standard error as text).
class Console final : public StatusSink, public Beeper, public Prompter {
public:
    Console(CliStreams streams, bool json, Clock& clock);
    ~Console() override;

    bool Json() const { return json_; }
    // Status messages are worded in this language from now on; English until it is known.
    void SetLanguage(int language) { language_ = language; }

    // A result: `text` (lines, each ended) as it is, or `json` as one line.
    void Result(std::string_view text, const JsonObject& json);
    // Something the user should know that is not a result, such as where a backup went.
    void Note(std::string_view text);
    // Says what went wrong and what to do; returns `code` for the caller to end with.
    ExitCode Fail(ExitCode code, std::string_view text);
    // A frame trace line, on standard error whatever the mode.
    void Trace(std::string_view line);

    void ShowMessage(const StatusMessage& message, Milliseconds duration, bool blocking) override;
    // A bar on a terminal, with the time since it started and the rate, or a line every tenth
    // of the way otherwise. A full bar of another range right after a full one is not shown
    // again.
    void ShowProgress(int range, int position) override;
    // On a terminal, "<what>: 12 s" on a line of its own that the next output replaces, so a
    // long wait shows that something is going on; nothing elsewhere, where it would only
    // lengthen a log.
    void ShowActivity(std::string_view what, Milliseconds elapsed);
    // The terminal bell, where standard error is a terminal.
    void Beep(int frequencyHz, Milliseconds duration) override;

    // Modal boxes become error lines.
    void ShowMessageBox(std::u16string_view text) override;

private:
    void JsonLine(const JsonObject& object);
    // Ends the bar's line so the next text starts on a line of its own, and takes an activity
    // line away.
    void EndBar();

    CliStreams streams_;
    bool json_;
    Clock& clock_;
    int language_ = kEnglish;
    bool barShown_ = false;
    int barRange_ = 0;
    int lastPercent_ = -1;
    Milliseconds barStart_{0};
    bool activityShown_ = false;
    long long activitySecond_ = -1;
};

}  // namespace vemo
