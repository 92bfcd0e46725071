#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace vemo::test {

struct ProgramRun {
    int exit = -1;
    std::string out;
};

// Runs `program` with `arguments` (already quoted for the shell) as a shell would, standard
// error with its standard output.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
    ProgramRun run;
    FILE* pipe = popen((program + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        run.out += buffer.data();
    }
    const int status = pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace vemo::test
