#pragma once

#include <optional>
#include <string>

#include "session/translations.h"

namespace vemo {

// A status line as the core reports it. The core names what happened; each front end words it
// in its user's language with StatusText, so the window and `vemo` say the same thing.
// An empty message clears the line.
struct StatusMessage {
    // A row of the translation table; without one the line is `fixedText`, which reads the
    // same in every language (the file buttons' results).
    std::optional<MessageId> row{};
    std::u16string fixedText{};
    // The firmware module the line is about, put in front as "<label> : ".
    std::optional<std::u16string> moduleLabel{};
    // A version byte the line announces, put after it as " 2.3".
    std::optional<int> release{};
};

// The line as the user reads it in `language` (0 English ... 5 Spanish, as UiLanguage).
std::u16string StatusText(const StatusMessage& message, int language);

}  // namespace vemo
