/*
 * Tests how a firmware image is chosen from a folder. The version comes from the file name after
 * the product word, and the digest is read from a fixed place near the end of the path. The search
 * takes the highest version, checks the file's MD5 against its name and reads the file. The search
 * fixture writes real files into its own temporary folder and gives one UserLog for every
 * user-facing parameter. Each test can then check both the returned FirmwareImage and exactly what
 * the user was shown.
 */
#include "firmware/firmware_image.h"

#include <gtest/gtest.h>

#include "firmware/image_name.h"
#include "firmware/package_folders.h"
#include "firmware/package_text.h"
#include "firmware_rig.h"

namespace vemo {
namespace {

using test::Bytes;
using test::UserEvent;

// A well-formed but wrong digest in mixed case, used where a name must not match its file; read
// back, it is upper-cased.
constexpr char kDigest[] = "0123456789ABCDEF0123456789abcdef";

TEST(ImageName, VersionFromTheTwoCharactersAfterTheFirstUnderscore) {
    // Each pair is a name and its expected version: the two characters after the first "_" are
    // read up to the first non-digit, a sign is kept, and no digit gives 0; e.g. "5x" gives 5 and
    // "xx" gives 0.
    const std::pair<std::string, int> kCases[] = {
        {"KORALIN_23_x.bin", 23},  {"KORALIN_05_x.bin", 5},  {"KORALIN_5x_x.bin", 5},
        {"KORALIN_+7_x.bin", 7},   {"KORALIN_-7_x.bin", -7}, {"KORALIN_xx_x.bin", 0},
        {"KORALIN_234.bin", 23},  // only two characters count
        {"KORALIN_9", 9},          {"KORALIN_", 0},          {"KORALIN_2_3_x.bin", 2},
        {"koralin_23_x.bin", 0},   // the product word is case-sensitive
        {"KORALIN23.bin", 0},      // no "_"
        {"KORALINE_23_x.bin", 0},  // the whole text before the first "_" must match
        {"X_KORALIN_23_x.bin", 0}, {"_23_x.bin", 0},
    };
    for (const auto& [name, version] : kCases) {
        // The name is streamed so that a failing case says which one it was.
        EXPECT_EQ(ImageNameVersion(name, "KORALIN"), version) << name;
    }
}

// 32 characters starting 36 from the end are exactly those before a four-character ".bin"; they
// are returned upper-cased.
TEST(ImageName, DigestIsTheThirtyTwoCharactersBeginningThirtySixBeforeTheEnd) {
    EXPECT_EQ(ImagePathDigest(std::string("/fw/KORALIN_23_") + kDigest + ".bin"),
              "0123456789ABCDEF0123456789ABCDEF");
    // A name that is only digest plus ".bin" is 36 characters long, so the digest starts at its
    // first character.
    EXPECT_EQ(ImagePathDigest(std::string(kDigest) + ".bin"), "0123456789ABCDEF0123456789ABCDEF");
    // A short name lends characters of its folder; a short path gives what it has.
    EXPECT_EQ(ImagePathDigest("/base/firmware/KORALIN_23_x.bin"), "/BASE/FIRMWARE/KORALIN_23_X");
    // 40 characters long: 40 - 36 = 4, so the text starts at "e" and runs 32 characters up to "9".
    EXPECT_EQ(ImagePathDigest("abcdefghijklmnopqrstuvwxyz0123456789.bin"),
              "EFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Fewer than 36 characters: everything before the last four is returned, here "X".
    EXPECT_EQ(ImagePathDigest("x.bin"), "X");
    // Not even four characters, so nothing is left once the suffix is dropped.
    EXPECT_EQ(ImagePathDigest("bin"), "");
    EXPECT_EQ(ImagePathDigest(""), "");
    // The ".bin" test ignores case and looks only at the last suffix.
    EXPECT_TRUE(IsImageFileName("a.bin"));
    EXPECT_TRUE(IsImageFileName("a.BIN"));
    EXPECT_FALSE(IsImageFileName("a.bin.txt"));
    EXPECT_FALSE(IsImageFileName("bin"));
}

TEST(HardwareFirmwareDirectory, IsTheDecimalHardwareVersionInsideTheFirmwareFolder) {
    // The number is written in decimal, so 255 gives "H255".
    EXPECT_EQ(HardwareFirmwareDirectory("/base/firmware", 3), "/base/firmware/H3");
    EXPECT_EQ(HardwareFirmwareDirectory("/base/firmware", 0), "/base/firmware/H0");
    EXPECT_EQ(HardwareFirmwareDirectory("/base/firmware", 255), "/base/firmware/H255");
    // The names are joined as text with one "/", so a name that begins with "/" still ends up
    // below the folder.
    EXPECT_EQ(PackageFile("/fw/H3", "/etc/passwd"), "/fw/H3//etc/passwd")
        << "a package name never leaves the folder by looking absolute";
}

class FindFirmwareImageTest : public testing::Test {
protected:
    // The log is given the device only to stamp request counts on its events; nothing here sends
    // it requests.
    FindFirmwareImageTest() : user(&device) {}

    // An image file whose name carries its true digest unless another is given.
    std::filesystem::path AddImage(const std::string& prefix, const Bytes& bytes,
                                   std::string digest = "") {
        // With no digest given, the name carries the file's real MD5, so the image passes the
        // check.
        if (digest.empty()) {
            digest = test::DigestOf(bytes);
        }
        // Prefix, digest, ".bin": the digest sits exactly where ImagePathDigest looks for it.
        const std::filesystem::path path = folder.Path() / (prefix + digest + ".bin");
        test::WriteFile(path, bytes);
        return path;
    }

    // The same log stands in for each user-facing parameter; "KORALIN" is the product word every
    // test name uses.
    FirmwareImage Find() { return FindFirmwareImage(folder.Path(), "KORALIN", user, user); }

    test::TempFolder folder;
    SimDevice device;
    test::UserLog user;
};

// 31 beats 23. The lower-case name and the one without "_" parse as version 0, and the version 50
// file in subfolder H0 is never seen because only the folder itself is searched.
TEST_F(FindFirmwareImageTest, TakesTheHighestVersionAndReadsItWhole) {
    AddImage("KORALIN_23_old_", test::Pattern(3000, 1));
    const Bytes newer = test::Pattern(5000, 2);
    const std::filesystem::path chosen = AddImage("KORALIN_31_new_", newer);
    AddImage("koralin_45_", test::Pattern(10));
    AddImage("KORALIN45_", test::Pattern(10));
    test::WriteFile(folder.Path() / "H0" / ("KORALIN_50_" + test::DigestOf({1}) + ".bin"),
                    Bytes{1});

    const FirmwareImage image = Find();
    EXPECT_EQ(image.version, 31);
    EXPECT_EQ(image.path, chosen);
    EXPECT_EQ(image.data, newer);
    // Reading the chosen file reports one progress step: its size as range, at position 0.
    EXPECT_EQ(user.ProgressSteps(), (std::vector<std::pair<int, int>>{{5000, 0}}));
    EXPECT_TRUE(user.Of(UserEvent::Box).empty());
}

// With equal versions, "a" sorts before "b", and a later name replaces the choice only with a
// higher version.
TEST_F(FindFirmwareImageTest, OfTwoImagesOfOneVersionTheFirstByNameStays) {
    const std::filesystem::path first = AddImage("KORALIN_23_a_", test::Pattern(100, 1));
    AddImage("KORALIN_23_b_", test::Pattern(100, 2));
    EXPECT_EQ(Find().path, first);
}

TEST_F(FindFirmwareImageTest, DigestInLowerCaseIsAccepted) {
    const Bytes bytes = test::Pattern(100);
    AddImage("KORALIN_23_", bytes, test::Lower(test::DigestOf(bytes)));
    EXPECT_EQ(Find().version, 23);
}

TEST_F(FindFirmwareImageTest, WrongDigestBringsTheBoxAndNoImage) {
    const Bytes bytes = test::Pattern(100);
    // kDigest is not the MD5 of these bytes.
    AddImage("KORALIN_23_", bytes, kDigest);
    const FirmwareImage image = Find();
    EXPECT_EQ(image.version, 0);
    EXPECT_EQ(image.problem, FirmwareProblem::ImageDigestMismatch);
    EXPECT_TRUE(image.data.empty());
    const std::vector<UserEvent> boxes = user.Of(UserEvent::Box);
    ASSERT_EQ(boxes.size(), 1u);
    // The box text is "MD5 Error", then the computed digest, then the name's digest upper-cased.
    const std::string text =
        "MD5 Error" + test::DigestOf(bytes) + "0123456789ABCDEF0123456789ABCDEF";
    EXPECT_EQ(boxes[0].text, std::u16string(text.begin(), text.end()));
    // A mismatch reports no progress step.
    EXPECT_TRUE(user.ProgressSteps().empty()) << "the file is not read";

    // A name too short to carry a digest: the expected one comes from the end of the path.
    user.events.clear();
    std::filesystem::remove_all(folder.Path());
    std::filesystem::create_directories(folder.Path());
    // "KORALIN_23.bin" is shorter than 36 characters, so the compared text runs into the folder
    // part of the path.
    test::WriteFile(folder.Path() / "KORALIN_23.bin", bytes);
    Find();
    const std::string path = (folder.Path() / "KORALIN_23.bin").string();
    const std::string expected =
        test::DigestOf(bytes) + UpperCaseAscii(path.substr(path.size() - 36, 32));
    ASSERT_EQ(user.Of(UserEvent::Box).size(), 1u);
    EXPECT_EQ(user.Of(UserEvent::Box)[0].text,
              u"MD5 Error" + std::u16string(expected.begin(), expected.end()));
}

// A version 99 image is returned and read even though its name carries a wrong digest.
TEST_F(FindFirmwareImageTest, VersionNinetyNineSkipsTheDigest) {
    const Bytes bytes = test::Pattern(100);
    AddImage("KORALIN_99_", bytes, kDigest);
    const FirmwareImage image = Find();
    EXPECT_EQ(image.version, 99);
    EXPECT_EQ(image.data, bytes);
    EXPECT_TRUE(user.Of(UserEvent::Box).empty());
}

TEST_F(FindFirmwareImageTest, NothingUsableGivesNoImageAndNoMessage) {
    // Every case must give version 0 and FirmwareProblem::None, and must show the user nothing at
    // all.
    const auto expectNoImage = [&](const char* why) {
        const FirmwareImage image = Find();
        EXPECT_EQ(image.version, 0) << why;
        EXPECT_EQ(image.problem, FirmwareProblem::None) << why;
        EXPECT_TRUE(user.events.empty()) << why;
    };
    expectNoImage("empty folder");
    AddImage("KORALIN_00_", test::Pattern(100));
    // A version 0 file counts as no image, even with a correct digest.
    expectNoImage("version 0");
    std::filesystem::remove_all(folder.Path());
    expectNoImage("firmware folder missing");
}

TEST_F(FindFirmwareImageTest, AFolderNamedLikeAnImageIsNotOne) {
    const std::filesystem::path image = AddImage("KORALIN_23_", test::Pattern(100));
    // A directory with a higher version and an image-like name is passed over.
    std::filesystem::create_directories(folder.Path() /
                                        ("KORALIN_40_" + std::string(kDigest) + ".bin"));
    EXPECT_EQ(Find().path, image);
}

TEST_F(FindFirmwareImageTest, EmptyImageIsNotUsable) {
    // The MD5 of no bytes matches its name, so only the empty content makes the image unusable,
    // and its path is still reported.
    const std::filesystem::path path = AddImage("KORALIN_23_", {});
    const FirmwareImage image = Find();
    EXPECT_EQ(image.version, 0);
    EXPECT_EQ(image.problem, FirmwareProblem::ImageUnusable);
    EXPECT_EQ(image.path, path) << "the file that proved unusable";
    EXPECT_TRUE(user.Of(UserEvent::Box).empty()) << "its digest is right";
}

}  // namespace
}  // namespace vemo
