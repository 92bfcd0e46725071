/*
 * Checks the model 0x82 default store: command lines copy the current configuration to the default
 * one and mount a card, a chosen logo file goes up in pieces, then unmount, sync and a final empty
 * request follow. The helpers build the expected requests, each with its code, payload and
 * time-out, and a simulated device records what arrived along with its files, mounts and restarts.
 * Parameterised cases cover logo sizes around the 400-byte piece, an empty logo and a missing one.
 * Other tests cover names that leave the logo folder, refusals at each step, the file sender alone
 * and the listing order.
 */
#include <gtest/gtest.h>

#include "link/command_codes.h"
#include "session/utf8.h"
#include "sim/sim_storage.h"
#include "storage/default_store.h"
#include "storage/logo_files.h"
#include "storage/remote_file_transfer.h"
#include "support/bytes.h"
#include "support/sim_line.h"
#include "support/temp_folder.h"

namespace vemo {
namespace {

using test::Bytes;
using test::ExpectedRequest;
using test::Hex;

const SimIdentity kModel82Device{kModel82, 22, 0, 0};
// kShort is the wait for each piece and for the final 0x20 request; kData is for command lines and
// the close.
const Milliseconds kShort{500};
const Milliseconds kData{5000};

// The defaults of the model 0x82 device on `line` stored with the logo `name`; its store
// builds no block.
DefaultsOutcome StoreDefaults(test::SimLine& line, const std::filesystem::path& base,
                              std::u16string_view name) {
    // A fresh exchange is built on the line's own xmit, with recording sinks that these tests do
    // not inspect.
    test::RecordingBeeper beeper;
    test::RecordingStatusSink status;
    ParameterExchange exchange(line.xmit, beeper, status);
    return StoreDefaultParameters(exchange, line.xmit, base, name, [] {
        ADD_FAILURE() << "a block was built";
        return test::Bytes{};
    });
}

// Text is NUL-terminated, so "sync" becomes the five bytes 73 79 6E 63 00.
Bytes Text(std::string_view text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// A logo whose bytes say where they stand, so a piece sent twice or out of order shows.
Bytes Logo(std::size_t size) {
    // Without the i / 256 term, bytes 37 and 293 would both be 3 (259 and 2051 modulo 256); with
    // it, byte 293 becomes 4, so a repeat 256 bytes on shows.
    Bytes logo(size);
    for (std::size_t i = 0; i < size; ++i) {
        logo[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    }
    return logo;
}

ExpectedRequest CommandLine(std::string_view text) {
    // A command line is code 0x80 with NUL-terminated text and the longer kData wait.
    return {0x80, Text(text), kData};
}

// Open "/mnt/logo.dg1", the pieces of a logo of `size` bytes, close.
std::vector<ExpectedRequest> Upload(const Bytes& logo, const std::vector<std::size_t>& pieces) {
    // The open frame is 00 followed by the NUL-terminated device path, with its own 200 ms wait.
    std::vector<ExpectedRequest> frames = {
        {0xA0, test::Concat(Hex("00"), Text("/mnt/logo.dg1")), Milliseconds(200)}};
    std::size_t offset = 0;
    for (std::size_t piece : pieces) {
        // Each piece is a 04 frame carrying the next `piece` bytes. For {400, 1} over 401 bytes,
        // that is bytes 0–399 and then byte 400. The pieces must not add up to more than the logo.
        frames.push_back(
            {0xA0,
             test::Concat(Hex("04"), Bytes(logo.begin() + offset, logo.begin() + offset + piece)),
             kShort});
        offset += piece;
    }
    // The close is 02 with the long kData wait.
    frames.push_back({0xA0, Hex("02"), kData});
    return frames;
}

std::vector<ExpectedRequest> DefaultStore(const std::vector<ExpectedRequest>& upload) {
    // The fixed order is cp, mount, the upload (possibly none), umount, sync, and then an empty
    // 0x20 request.
    std::vector<ExpectedRequest> frames = {
        CommandLine("cp /KORAVEX/current11.cfg /KORAVEX/default11.cfg"),
        CommandLine("mount /dev/mmcblk0p1 /mnt")};
    frames.insert(frames.end(), upload.begin(), upload.end());
    frames.push_back(CommandLine("umount /mnt"));
    frames.push_back(CommandLine("sync"));
    frames.push_back({0x20, {}, kShort});
    return frames;
}

struct LogoCase {
    const char* name;
    std::optional<std::size_t> size;  // nothing: no such file
    std::vector<std::size_t> pieces;  // empty: nothing goes out
};

// Lets gtest show the case's name, not its raw fields, in failure output.
void PrintTo(const LogoCase& c, std::ostream* out) {
    *out << c.name;
}

class DefaultStoreTest : public testing::TestWithParam<LogoCase> {
protected:
    DefaultStoreTest() {
        // The missing case writes no file; the empty case writes a zero-byte file. Neither expects
        // any piece.
        if (GetParam().size) {
            test::WriteFile(LogoFolder(rig.Path()) / "channel 7.dg1", logo);
        }
    }
    std::vector<ExpectedRequest> Expected() const {
        // No pieces means no open or close frame at all, not an open followed straight by a close.
        return DefaultStore(GetParam().pieces.empty() ? std::vector<ExpectedRequest>{}
                                                      : Upload(logo, GetParam().pieces));
    }

    test::TempFolder rig{"vemo-storage"};
    // Members initialise before the constructor body runs, so `logo` is ready when the body writes
    // it; value_or(0) gives the missing case an empty logo that is never written.
    Bytes logo = Logo(GetParam().size.value_or(0));
};

TEST_P(DefaultStoreTest, CopiesMountsUploadsUnmountsSyncsAndRestarts) {
    test::SimLine line(kModel82Device);
    // Taken before the store, so default11.cfg can be compared with the block the device held.
    const Bytes current = line.device.parameterBlock;
    const DefaultsOutcome outcome = StoreDefaults(line, rig.Path(), u"channel 7.dg1");
    EXPECT_EQ(line.Sent(), test::Pairs(Expected()));
    EXPECT_TRUE(outcome.accepted);
    // An empty logo and a missing one both report NoFile.
    EXPECT_EQ(outcome.logo, GetParam().pieces.empty() ? FileTransfer::NoFile : FileTransfer::Sent);
    EXPECT_TRUE(outcome.restarting);
    EXPECT_EQ(line.device.fileSystem.files["/KORAVEX/default11.cfg"], current);
    EXPECT_EQ(line.device.fileSystem.files.contains("/mnt/logo.dg1"), !GetParam().pieces.empty())
        << "no device file is opened without data for it";
    if (!GetParam().pieces.empty()) {
        EXPECT_EQ(line.device.fileSystem.files["/mnt/logo.dg1"], logo);
    }
    // Afterwards no device file may stay open and no mount may remain.
    EXPECT_FALSE(line.device.fileSystem.openFile);
    EXPECT_TRUE(line.device.fileSystem.mounts.empty());
    EXPECT_EQ(line.device.restarts, 1);
}

TEST_P(DefaultStoreTest, WaitsEachRequestsOwnTimeOut) {
    // Runs the same store on a fresh device of this identity and checks the waits against those
    // listed in Expected().
    test::ExpectTimeOuts(
        kModel82Device,
        [this](test::SimLine& l) { StoreDefaults(l, rig.Path(), u"channel 7.dg1"); }, Expected());
}

INSTANTIATE_TEST_SUITE_P(Logos, DefaultStoreTest,
                         testing::Values(LogoCase{"Logo1000", 1000, {400, 400, 200}},
                                         LogoCase{"Logo400", 400, {400}},
                                         LogoCase{"Logo401", 401, {400, 1}},
                                         LogoCase{"Logo1", 1, {1}}, LogoCase{"EmptyLogo", 0, {}},
                                         LogoCase{"MissingLogo", std::nullopt, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DefaultStore, NamesThatNameNoLogoFileSendNoLogo) {
    test::TempFolder rig{"vemo-storage"};
    test::WriteFile(rig.Path() / "secret.dg1", Logo(10));
    test::WriteFile(LogoFolder(rig.Path()) / "sub" / "a.dg1", Logo(10));
    // The full path of a file outside the logo folder, given as a name.
    const std::u16string outside = PathText(rig.Path() / "secret.dg1").value();
    // Empty and dot names, parent escapes with either separator, a drive-relative name, an
    // absolute path and a folder inside the logo folder. Each must send no logo, yet the rest of
    // the store still runs.
    for (const std::u16string& name :
         {std::u16string(u""), std::u16string(u"."), std::u16string(u".."),
          std::u16string(u"../secret.dg1"), std::u16string(u"sub/../../secret.dg1"),
          std::u16string(u"..\\secret.dg1"), std::u16string(u"C:secret.dg1"), outside,
          std::u16string(u"sub"), std::u16string(u"sub/..")}) {
        SCOPED_TRACE(ToUtf8(name));
        test::SimLine line(kModel82Device);
        EXPECT_EQ(StoreDefaults(line, rig.Path(), name).logo, FileTransfer::NoFile);
        EXPECT_EQ(line.Sent(), test::Pairs(DefaultStore({})));
    }
}

TEST(DefaultStore, ANameWithFolderPartsInsideTheLogoFolderIsUsedAsTyped) {
    test::TempFolder rig{"vemo-storage"};
    test::WriteFile(LogoFolder(rig.Path()) / "sub" / "a.dg1", Logo(10));
    // Either separator, a leading "./" and a ".." that stays inside the folder all reach
    // sub/a.dg1.
    for (const char16_t* name : {u"sub/a.dg1", u"sub\\a.dg1", u"./sub/a.dg1", u"x/../sub/a.dg1"}) {
        SCOPED_TRACE(ToUtf8(name));
        test::SimLine line(kModel82Device);
        EXPECT_EQ(StoreDefaults(line, rig.Path(), name).logo, FileTransfer::Sent);
        EXPECT_EQ(line.device.fileSystem.files["/mnt/logo.dg1"], Logo(10));
    }
}

TEST(DefaultStore, EveryStepRunsWhateverTheOneBeforeGave) {
    test::TempFolder rig{"vemo-storage"};
    test::WriteFile(LogoFolder(rig.Path()) / "a.dg1", Logo(10));
    test::SimLine line(kModel82Device);
    // cp, mount and the device file open are refused: the store goes on without the logo.
    line.device.faults.Script({{FaultKind::Refusal}, {FaultKind::Refusal}, {FaultKind::Refusal}});
    const DefaultsOutcome outcome = StoreDefaults(line, rig.Path(), u"a.dg1");
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(outcome.logo, FileTransfer::NotTaken);
    EXPECT_TRUE(outcome.restarting);
    // Only the open frame of a 10-byte upload is expected; after its refusal no piece and no close
    // go out.
    const std::vector<ExpectedRequest> open = {Upload(Logo(10), {10}).front()};
    EXPECT_EQ(line.Sent(), test::Pairs(DefaultStore(open)));
    EXPECT_EQ(line.device.restarts, 1);
}

TEST(SendFileToDevice, ARefusedPieceEndsTheAppendsButTheCloseStillGoesOut) {
    test::TempFolder rig{"vemo-storage"};
    const Bytes logo = Logo(1000);
    test::WriteFile(rig.Path() / "a.dg1", logo);
    test::SimLine line(kModel82Device);
    // The open and the first piece are answered and the second piece is refused. The close still
    // follows, and the device keeps just the first 400 bytes.
    line.device.faults.Script({{}, {}, {FaultKind::Refusal}});
    EXPECT_EQ(SendFileToDevice(line.xmit, rig.Path() / "a.dg1", u"/x/y.dg1"),
              FileTransfer::NotTaken);
    std::vector<ExpectedRequest> expected = Upload(logo, {400, 400});
    // The open carries the path given to SendFileToDevice rather than the logo path.
    expected.front().payload = test::Concat(Hex("00"), Text("/x/y.dg1"));
    EXPECT_EQ(line.Sent(), test::Pairs(expected));
    EXPECT_FALSE(line.device.fileSystem.openFile);
    EXPECT_EQ(line.device.fileSystem.files["/x/y.dg1"], Bytes(logo.begin(), logo.begin() + 400));
}

TEST(SendFileToDevice, AFolderIsNoFileToSend) {
    test::TempFolder rig{"vemo-storage"};
    test::SimLine line(kModel82Device);
    // The temp folder itself is passed as the source, so nothing at all is sent.
    EXPECT_EQ(SendFileToDevice(line.xmit, rig.Path(), u"/mnt/logo.dg1"), FileTransfer::NoFile);
    EXPECT_TRUE(line.Sent().empty());
}

TEST(LogoFiles, AreTheDg1FilesOfTheLogoFolderInComboOrder) {
    test::TempFolder rig{"vemo-storage"};
    // With no logo folder the list is simply empty.
    EXPECT_TRUE(LogoFileNames(rig.Path()).empty()) << "no logo folder";
    // "bad\xff.dg1" is no text: it cannot be listed, nor named again to send it.
    for (const char* name :
         {"b.dg1", "A.dg1", "C.DG1", "notes.txt", "dg1", "a.dg1.bak", "bad\xff.dg1"}) {
        test::WriteFile(LogoFolder(rig.Path()) / name, Logo(3));
    }
    std::filesystem::create_directories(LogoFolder(rig.Path()) / "folder.dg1");
    // Only regular files ending in ".dg1", in any case, are listed, sorted without regard to case:
    // A, b, C. The folder named folder.dg1, "dg1", the ".bak" file, the text file and the non-text
    // name are all left out.
    EXPECT_EQ(LogoFileNames(rig.Path()),
              (std::vector<std::u16string>{u"A.dg1", u"b.dg1", u"C.DG1"}));
}

}  // namespace
}  // namespace vemo
