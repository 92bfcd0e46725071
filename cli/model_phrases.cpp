/*
 * Fills the braced placeholders of user texts with words drawn from the known model profiles. Each
 * placeholder name maps to a function that gives a profile's word, or nothing when the placeholder
 * does not apply to that model. Phrase joins the words of all known models in the order
 * KnownModels gives, and WithModelPhrases walks the text from left to right, replacing each brace
 * pair whose name it knows.
 */
#include "cli/model_phrases.h"

#include <array>
#include <optional>
#include <utility>

#include "link/device_model.h"
#include "session/utf8.h"

namespace vemo {

namespace {

// What a placeholder says of one model; nothing when it says nothing of that model.
using ModelWord = std::optional<std::string> (*)(const DeviceModelProfile&);

std::optional<std::string> Code(const DeviceModelProfile& profile) {
    return ModelText(profile.code);
}

std::optional<std::string> Extension(const DeviceModelProfile& profile) {
    return ToUtf8(profile.configurationExtension);
}

std::optional<std::string> ExtensionWithModel(const DeviceModelProfile& profile) {
    return ToUtf8(profile.configurationExtension) + " (model " + ModelText(profile.code) + ")";
}

// Only models with an IQ table from some hardware version contribute a word; the others are left
// out of the phrase.
std::optional<std::string> CodeWithIqTable(const DeviceModelProfile& profile) {
    return profile.iqTableFromHardware ? Code(profile) : std::nullopt;
}

std::optional<std::string> FirstIqHardware(const DeviceModelProfile& profile) {
    if (!profile.iqTableFromHardware) {
        return std::nullopt;
    }
    return std::to_string(*profile.iqTableFromHardware);
}

std::optional<std::string> CodeWithLogo(const DeviceModelProfile& profile) {
    return profile.defaultStore == DefaultStore::ShellWithLogo ? Code(profile) : std::nullopt;
}

std::optional<std::string> CodeWithModules(const DeviceModelProfile& profile) {
    return profile.firmwareForm == FirmwareForm::ModulePackage ? Code(profile) : std::nullopt;
}

// The array size must match the number of entries; a new placeholder needs both a function and a
// row here.
constexpr std::array<std::pair<std::string_view, ModelWord>, 7> kPlaceholders = {{
    {"models", &Code},
    {"extensions", &Extension},
    {"extensions-by-model", &ExtensionWithModel},
    {"iq-model", &CodeWithIqTable},
    {"iq-hardware", &FirstIqHardware},
    {"logo-model", &CodeWithLogo},
    {"module-model", &CodeWithModules},
}};

// The words of the models that have one, joined by "or"; nothing for an unknown placeholder.
std::optional<std::string> Phrase(std::string_view placeholder) {
    for (const auto& [name, word] : kPlaceholders) {
        if (name != placeholder) {
            continue;
        }
        // A known placeholder that no model fits gives an empty string, not nothing, so its braces
        // still disappear.
        std::string text;
        for (const DeviceModelProfile& profile : KnownModels()) {
            if (const std::optional<std::string> part = word(profile)) {
                text += (text.empty() ? "" : " or ") + *part;
            }
        }
        return text;
    }
    return std::nullopt;
}

}  // namespace

std::string WithModelPhrases(std::string_view text) {
    std::string filled;
    for (;;) {
        const std::size_t open = text.find('{');
        // The search for '}' starts at '{'; when either brace is missing, the rest of the text is
        // copied unchanged.
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            return filled + std::string(text);
        }
        // The span runs to the first '}' after '{', so "{a{models}}" takes "{a{models}", an
        // unknown name, which is kept as written, and the last '}' is then copied as plain text.
        const std::string_view braced = text.substr(open, close + 1 - open);
        filled += text.substr(0, open);
        filled += Phrase(braced.substr(1, braced.size() - 2)).value_or(std::string(braced));
        text.remove_prefix(close + 1);
    }
}

}  // namespace vemo
