// vemo: the command-line front end of the configuration tool, on the window's own core.
#include <filesystem>
#include <iostream>

#include "cli/run_vemo.h"
#include "cli/system_machine.h"
#include "platform/program_arguments.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args = vemo::ProgramArguments(argc, argv);
    vemo::SystemMachine machine;
    const vemo::CliStreams streams{std::cout, std::cerr, vemo::StandardOutputIsTerminal(),
                                   vemo::StandardErrorIsTerminal()};
    if (streams.errIsTerminal) {
        // Ctrl-C in the middle of a bar or an activity line: the shell's prompt gets a clean line.
        vemo::ClearErrorLineOnInterrupt();
    }
    std::error_code ignored;
    return vemo::RunVemo(args, machine, streams, std::filesystem::current_path(ignored));
}
