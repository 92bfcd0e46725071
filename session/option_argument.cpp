#include "session/option_argument.h"

namespace vemo {

OptionArgument SplitOption(const std::string& arg) {
    const std::size_t equals = arg.find('=');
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
    return args[++i];
}

}  // namespace vemo
