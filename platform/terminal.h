#pragma once

namespace vemo {

// Whether the program's standard output and standard error go to a terminal (a console
// window on Windows) rather than a file or a pipe.
bool StandardOutputIsTerminal();
bool StandardErrorIsTerminal();

// From now on, Ctrl-C clears the terminal line of standard error before the program stops.
void ClearErrorLineOnInterrupt();

}  // namespace vemo
