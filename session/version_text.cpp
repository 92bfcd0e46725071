/*
 * Splits the byte into tens and units, so 7 gives "0.7" and 123 gives "12.3".
 */
#include "session/version_text.h"

namespace vemo {

std::string VersionText(int version) {
    return std::to_string(version / 10) + "." + std::to_string(version % 10);
}

}  // namespace vemo
