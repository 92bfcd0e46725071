/*
 * Builds a status line in three parts: the module label with " : ", then the translated row or the
 * fixed text, then the release as version text.
 */
#include "session/status_message.h"

#include "session/version_text.h"

namespace vemo {

std::u16string StatusText(const StatusMessage& message, int language) {
    std::u16string text;
    if (message.moduleLabel) {
        text = *message.moduleLabel + u" : ";
    }
    text += message.row ? Translate(*message.row, language) : message.fixedText;
    if (message.release) {
        const std::string release = VersionText(*message.release);
        // Each byte of the version text becomes one UTF-16 unit.
        text += u" " + std::u16string(release.begin(), release.end());
    }
    return text;
}

}  // namespace vemo
