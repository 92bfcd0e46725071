#pragma once

#include <string>
#include <vector>

namespace vemo {

// The program's command-line arguments after its own name, as UTF-8 text: as given here, and
// read from the wide command line on Windows, whose `argv` holds the ANSI code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace vemo
