/*
 * Answers the terminal questions on Windows through the C runtime's _isatty. The SIGINT handler
 * erases the standard-error line, restores the default action and raises the signal again so the
 * program still stops.
 */
#include <io.h>

#include <csignal>
#include <cstdio>

#include "platform/terminal.h"

namespace vemo {

namespace {

extern "C" void ClearLineAndStop(int signal) {
    constexpr char kClearLine[] = "\r\x1b[K";
    _write(_fileno(stderr), kClearLine, sizeof kClearLine - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool StandardOutputIsTerminal() {
    return _isatty(_fileno(stdout)) != 0;
}

bool StandardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

void ClearErrorLineOnInterrupt() {
    std::signal(SIGINT, ClearLineAndStop);
}

}  // namespace vemo
