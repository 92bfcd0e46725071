/*
 * Builds StartupValues from the files under the base directory. It also maps the two-letter
 * language codes to their index in kLanguageCodes and joins them into a readable list.
 */
#include "session/startup_values.h"

#include <fstream>
#include <string>

namespace vemo {

std::string LanguageCodesText() {
    std::string text;
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        const bool last = i + 1 == kLanguageCodes.size();
        // With six codes: i=0 gets no separator, i=1 to 4 get ", ", and i=5 gets " or ". A single
        // code stands alone.
        text += (i == 0 ? "" : last ? " or " : ", ") + std::string(kLanguageCodes[i]);
    }
    return text;
}

std::optional<int> LanguageFromCode(std::string_view code) {
    for (std::size_t i = 0; i < kLanguageCodes.size(); ++i) {
        if (code == kLanguageCodes[i]) {
            // The index doubles as the UiLanguageCode because both lists share one order.
            return static_cast<int>(i);
        }
    }
    return std::nullopt;
}

int LanguageFromPreference(const std::string& firstLine) {
    // A line shorter than two characters is taken whole: "E" matches no code and gives English,
    // while "FRANCAIS" gives French.
    return LanguageFromCode(std::string_view(firstLine).substr(0, 2)).value_or(kEnglish);
}

StartupValues LoadStartupValues(const std::filesystem::path& baseDirectory) {
    StartupValues values;
    values.BaseDirectory = baseDirectory;
    values.FirmwareDirectory = baseDirectory / "firmware";
    // Only whether the marker opens counts; an empty file is enough.
    values.ManufacturerMode =
        std::ifstream(values.FirmwareDirectory / "manufacturer.txt").is_open();
    std::ifstream preferences(baseDirectory / "pref.txt");
    std::string firstLine;
    // A missing, unreadable or empty file keeps the default, English.
    if (preferences && std::getline(preferences, firstLine)) {
        values.UiLanguage = LanguageFromPreference(firstLine);
    }
    return values;
}

}  // namespace vemo
