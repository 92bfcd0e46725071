// ToneBeeper on Windows: the system's own tone call, which returns when the tone has ended.
#include <windows.h>

#include <algorithm>

#include "platform/tone_beeper.h"

namespace vemo {

ToneBeeper::ToneBeeper(Clock& clock, std::string output)
    : clock_(clock), output_(std::move(output)) {}

void ToneBeeper::Beep(int frequencyHz, Milliseconds duration) {
    duration = std::max(duration, Milliseconds(0));
    // The call takes 37 Hz to 32767 Hz; outside that, or without a speaker, it fails at once and
    // the beep is silent but still takes its time.
    if (!::Beep(static_cast<DWORD>(std::max(frequencyHz, 0)),
                static_cast<DWORD>(duration.count()))) {
        clock_.Sleep(duration);
    }
}

}  // namespace vemo
