#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace vemo {

// An option as the command line gives it: "--port=PATH" is the option "--port" with the value
// "PATH", as "--port PATH" is. Only a long option ("--name") carries its value after "=".
struct OptionArgument {
    std::string name;
    std::optional<std::string> inlineValue;
};

OptionArgument SplitOption(const std::string& arg);

// The value of an option that takes one: the one after "=", else the next argument (`i` then
// moves past it); nothing when there is neither.
std::optional<std::string> TakeOptionValue(const OptionArgument& option,
                                           const std::vector<std::string>& args, std::size_t& i);

}  // namespace vemo
