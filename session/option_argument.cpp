/*
 * Splits command-line arguments into option names and values. SplitOption cuts a "--" argument at
 * its first "=". TakeOptionValue prefers that inline value over the next argument, and NextOption
 * joins the two with a list of the options that take a value.
 */
#include "session/option_argument.h"

namespace vemo {

OptionArgument SplitOption(const std::string& arg) {
    const std::size_t equals = arg.find('=');
    // Examples: "-p=x" is not a long option, so all of it is the name. "--a=b=c" splits into "--a"
    // and "b=c". "--port=" gives an empty value, not nothing.
    if (!arg.starts_with("--") || equals == std::string::npos) {
        return {arg, std::nullopt};
    }
    return {arg.substr(0, equals), arg.substr(equals + 1)};
}

std::optional<std::string> TakeOptionValue(const OptionArgument& option,
                                           const std::vector<std::string>& args, std::size_t& i) {
    if (option.inlineValue) {
        return option.inlineValue;
    }
    if (i + 1 >= args.size()) {
        return std::nullopt;
    }
    // Moves `i` onto the value it consumed; the caller's own increment then steps past it.
    return args[++i];
}

std::optional<GivenOption> NextOption(const std::vector<std::string>& args, std::size_t& i,
                                      std::initializer_list<std::string_view> takingValue,
                                      std::string& error) {
    const OptionArgument option = SplitOption(args[i]);
    const bool takesValue =
        std::find(takingValue.begin(), takingValue.end(), option.name) != takingValue.end();
    if (!takesValue && option.inlineValue) {
        error = option.name + " takes no value";
        return std::nullopt;
    }
    // An option that takes a value but has none left comes back with no value rather than as an
    // error, so the caller must check.
    return GivenOption{option.name, takesValue ? TakeOptionValue(option, args, i) : std::nullopt};
}

}  // namespace vemo
