#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// Interface languages, in the order of the translation table's columns.
enum UiLanguageCode { kEnglish = 0, kFrench, kItalian, kGerman, kPolish, kSpanish };

// The two-letter codes that name them, in the same order.
inline constexpr std::array<std::string_view, 6> kLanguageCodes = {"EN", "FR", "IT",
                                                                   "DE", "PO", "ES"};

// The codes as users read them in help and error texts: "EN, FR, IT, DE, PO or ES".
std::string LanguageCodesText();

// The language of a code, exactly as in kLanguageCodes; nothing for any other text.
std::optional<int> LanguageFromCode(std::string_view code);

// The four values fixed at start and only read afterwards.
struct StartupValues {
    // The working directory at start, not the program's folder: configuration files, logos
    // and firmware are looked for under it.
    std::filesystem::path BaseDirectory;
    std::filesystem::path FirmwareDirectory;
    bool ManufacturerMode = false;
    int UiLanguage = kEnglish;
};

// Reads the two preference sources under `baseDirectory`: the marker "manufacturer.txt" in
// the firmware folder and the language code that opens "pref.txt". Neither file is required.
StartupValues LoadStartupValues(const std::filesystem::path& baseDirectory);

// The language of a first line of "pref.txt": its first two characters, case-sensitive.
int LanguageFromPreference(const std::string& firstLine);

}  // namespace vemo
