/*
 * Tests LoadStartupValues against a temporary base folder. It checks the defaults when no files
 * exist, manufacturer mode turned on by the mere presence of a marker file, the interface language
 * taken from pref.txt, and a base path with a trailing separator. It also checks the language-code
 * helpers used in help texts.
 */
#include "session/startup_values.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class StartupValuesTest : public testing::Test {
protected:
    // Binary mode writes the bytes exactly as given, so CR LF endings, byte-order marks and NULs
    // reach the loader unchanged.
    void WritePref(const std::string& bytes) {
        std::ofstream(base / "pref.txt", std::ios::binary) << bytes;
    }

    test::TempFolder folder{"vemo-startup"};
    // Declared after `folder`, so it is initialised from the folder's path.
    const fs::path base = folder.Path();
};

TEST_F(StartupValuesTest, NoPreferenceFilesMeansEnglishAndNoManufacturerMode) {
    const StartupValues values = LoadStartupValues(base);
    EXPECT_EQ(values.BaseDirectory, base);
    EXPECT_EQ(values.FirmwareDirectory, base / "firmware");
    EXPECT_FALSE(values.ManufacturerMode);
    EXPECT_EQ(values.UiLanguage, kEnglish);
}

TEST_F(StartupValuesTest, EmptyManufacturerMarkerTurnsManufacturerModeOn) {
    fs::create_directories(base / "firmware");
    // The marker is empty: its presence alone turns manufacturer mode on.
    std::ofstream(base / "firmware" / "manufacturer.txt").close();
    EXPECT_TRUE(LoadStartupValues(base).ManufacturerMode);
}

TEST_F(StartupValuesTest, LanguageComesFromTheFirstTwoCharactersOfTheFirstLine) {
    struct Case {
        std::string content;
        int language;
    };
    // Only an exact upper-case code in the first two bytes counts, so "ENGLISH" reads as EN. Lower
    // case, a leading space, a single letter, an empty file, a blank first line, a UTF-8
    // byte-order mark and UTF-16 all fall back to English.
    const Case cases[] = {
        {"EN\n", kEnglish},
        {"FR", kFrench},
        {"IT\r\n", kItalian},
        {"DE and more\nFR\n", kGerman},
        {"PO\n", kPolish},
        {"ES", kSpanish},
        {"ENGLISH\n", kEnglish},
        {"fr\n", kEnglish},
        {" FR\n", kEnglish},
        {"F\n", kEnglish},
        {"", kEnglish},
        {"\nFR\n", kEnglish},
        {"\xEF\xBB\xBF"
         "FR\n",
         kEnglish},  // UTF-8 byte-order mark
        {std::string("\xFF\xFE"
                     "F\0R\0",
                     6),
         kEnglish},  // UTF-16
    };
    for (const Case& c : cases) {
        WritePref(c.content);
        EXPECT_EQ(LoadStartupValues(base).UiLanguage, c.language) << '"' << c.content << '"';
    }
}

TEST_F(StartupValuesTest, BaseEndingInASeparatorStillFindsItsFiles) {
    // A drive root comes back with its separator; joining must not lose the files.
    fs::create_directories(base / "firmware");
    std::ofstream(base / "firmware" / "manufacturer.txt").close();
    WritePref("IT\n");
    // The base is passed as a string ending in "/", like a drive root, and the firmware marker and
    // pref.txt must still be found under it.
    const StartupValues values = LoadStartupValues(base.string() + "/");
    EXPECT_TRUE(values.ManufacturerMode);
    EXPECT_EQ(values.UiLanguage, kItalian);
}

TEST(LanguageCodes, ReadInTheTableOrderForHelpTexts) {
    EXPECT_EQ(LanguageCodesText(), "EN, FR, IT, DE, PO or ES");
    EXPECT_EQ(LanguageFromCode("PO"), kPolish);
    // Lookup is exact: lower case and three-letter codes give no language.
    EXPECT_EQ(LanguageFromCode("po"), std::nullopt) << "codes are upper case";
    EXPECT_EQ(LanguageFromCode("ESP"), std::nullopt);
}

}  // namespace
}  // namespace vemo
