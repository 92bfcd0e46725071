/*
 * Checks whether standard output and standard error are terminals with isatty. It can also install
 * a SIGINT handler that writes a carriage return and an erase-to-end-of-line sequence to standard
 * error.
 */
#include <unistd.h>

#include <csignal>

#include "platform/terminal.h"

namespace vemo {

namespace {

extern "C" void ClearLineAndStop(int signal) {
    constexpr char kClearLine[] = "\r\x1b[K";
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, kClearLine, sizeof kClearLine - 1);
    // Restoring the default action and raising the signal again lets the program still stop as
    // Ctrl-C normally makes it stop.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

bool StandardOutputIsTerminal() {
    return isatty(STDOUT_FILENO) == 1;
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

void ClearErrorLineOnInterrupt() {
    std::signal(SIGINT, ClearLineAndStop);
}

}  // namespace vemo
