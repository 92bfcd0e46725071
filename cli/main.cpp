// vemo: the command-line front end of the configuration tool, on the window's own core.
#include <unistd.h>
#include <QCoreApplication>
#include <csignal>
#include <filesystem>
#include <iostream>

#include "cli/run_vemo.h"
#include "cli/system_machine.h"

namespace {

// Ctrl-C in the middle of a bar or an activity line: the shell's prompt gets a clean line.
extern "C" void ClearLineAndStop(int signal) {
    constexpr char kClearLine[] = "\r\x1b[K";
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, kClearLine, sizeof kClearLine - 1);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

int main(int argc, char** argv) {
    // Qt Serial Port wants an application object, even without an event loop.
    QCoreApplication application(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    vemo::SystemMachine machine;
    const vemo::CliStreams streams{std::cout, std::cerr, isatty(STDOUT_FILENO) == 1,
                                   isatty(STDERR_FILENO) == 1};
    if (streams.errIsTerminal) {
        std::signal(SIGINT, ClearLineAndStop);
    }
    std::error_code ignored;
    return vemo::RunVemo(args, machine, streams, std::filesystem::current_path(ignored));
}
