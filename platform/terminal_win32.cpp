#include <io.h>

#include <cstdio>

#include "platform/terminal.h"

namespace vemo {

bool StandardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

}  // namespace vemo
