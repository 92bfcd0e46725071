#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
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

// An option read off the command line, with its value when it takes one.
struct GivenOption {
    std::string name;
    std::optional<std::string> value;
};

// Reads the option at `args[i]`, taking a value for the options named in `takingValue` (`i` then
// moves past a value given as the next argument). Nothing, with `error` saying why, for a value
// given after "=" to an option that takes none.
std::optional<GivenOption> NextOption(const std::vector<std::string>& args, std::size_t& i,
                                      std::initializer_list<std::string_view> takingValue,
                                      std::string& error);

}  // namespace vemo
