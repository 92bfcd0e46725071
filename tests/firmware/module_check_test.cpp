/*
 * Tests LoadModuleTable and MarkFromReadBack against a simulated device that reports firmware
 * version 23. Each test writes a package folder holding firmware.cfg, extension.bin and module
 * files, then loads it. It checks the returned table and problem, the requests sent to the device,
 * and the beep and message the user saw. Faults in the package itself are found before the device
 * is asked anything and are reported once, after the last request. A failed read-back raises no
 * error and only marks the module as needing an update.
 */
#include "firmware/module_check.h"

#include <gtest/gtest.h>

#include "firmware/file_digest.h"
#include "firmware/upgrade_rules.h"
#include "firmware_rig.h"
#include "link/command_codes.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;
using test::PackageModule;
using test::UserEvent;

class LoadModuleTableTest : public test::FirmwareRig {
protected:
    // The device answers at version 23, so a module built as 24 is newer and one built as 23
    // matches it.
    LoadModuleTableTest() : FirmwareRig(SimIdentity{0x78, 23, 0, 3, true}) {}

    std::filesystem::path Package() const { return folder.Path() / "H3"; }

    // Tests call this repeatedly, rewriting the folder or changing flags and faults between calls.
    ModulePackage Load() {
        FirmwareContext context = Context();
        return LoadModuleTable(Package() / "firmware.cfg", Package() / "extension.bin", context);
    }

    // The one "Configuration Error" with its beep before it, after every request of the check.
    void ExpectOnePackageError() {
        ASSERT_EQ(user.events.size(), 2u);
        EXPECT_EQ(user.events[0].kind, UserEvent::Beep);
        EXPECT_EQ(user.events[0].range, 880);
        EXPECT_EQ(user.events[0].duration, Milliseconds(500));
        EXPECT_EQ(user.events[1].kind, UserEvent::Message);
        EXPECT_EQ(user.events[1].text, u"Configuration Error");
        EXPECT_EQ(user.events[1].duration, Milliseconds(3000));
        EXPECT_TRUE(user.events[1].blocking);
        // requestsBefore must equal every request the load made, so the error appears only once
        // the device work is over.
        EXPECT_EQ(user.events[0].requestsBefore, device.Requests().size());
    }
};

TEST_F(LoadModuleTableTest, ReadsBackEachModuleAndMarksTheOlderOnes) {
    // SystemModule(24) is newer than the device; EncoderModule(23) equals it.
    test::WritePackage(Package(), {test::SystemModule(24), test::EncoderModule(23)});
    const ModuleTable table = Load().table;
    ASSERT_EQ(table.size(), 2u);
    EXPECT_TRUE(table[0].needsUpdate) << "device 2.3, file 2.4";
    EXPECT_FALSE(table[1].needsUpdate) << "same version";
    // Up to one past the last byte looked at: max(4 + 4, 8) + 1 and max(0 + 4, 4) + 1.
    const std::vector<std::pair<std::uint8_t, Bytes>> expected = {
        {0xC0, Hex("01 00 03")}, {0xC0, Hex("03 09 00")}, {0xC0, Hex("02")},
        {0xC0, Hex("01 01 03")}, {0xC0, Hex("03 05 00")}, {0xC0, Hex("02")},
    };
    // Each module gets three requests in table order: open, read and close. The middle payload
    // carries the byte count, 9 for the system module and 5 for the encoder.
    EXPECT_EQ(Sent(), expected);
    // A clean load shows nothing to the user.
    EXPECT_TRUE(user.events.empty());
}

TEST_F(LoadModuleTableTest, ReadBackTimeOuts) {
    test::WritePackage(Package(), {test::EncoderModule(23)});
    // The open gets 500 ms, and the read and the close get 5000 ms each.
    const Milliseconds kTimeOuts[] = {Milliseconds(500), Milliseconds(5000), Milliseconds(5000)};
    for (std::size_t request = 0; request < 3; ++request) {
        device.ClearRequests();
        // Only the chosen request goes unanswered, so each round times out on a different step.
        DropReplyTo(request);
        Load();
        ASSERT_EQ(device.Requests().size(), 3u) << "outcomes are not looked at";
        EXPECT_GE(WaitAfter(request), kTimeOuts[request]) << request;
        // The wait must land no more than 4 ms above that step's time-out.
        EXPECT_LE(WaitAfter(request), kTimeOuts[request] + Milliseconds(4)) << request;
    }
}

TEST_F(LoadModuleTableTest, ExtensionDigestInLowerCaseIsAcceptedWithATrailingSpaceIsNot) {
    test::WritePackage(Package(), {test::EncoderModule(24)});
    const std::filesystem::path extension = Package() / "extension.bin";
    // extension.bin must hold the digest of firmware.cfg as text.
    const std::string digest = FileDigest(Package() / "firmware.cfg");

    // Lower-case hex followed by a newline is read as the same digest.
    test::WriteText(extension, test::Lower(digest) + "\n");
    EXPECT_EQ(Load().table.size(), 1u);
    EXPECT_TRUE(user.events.empty());

    device.ClearRequests();
    // A space before the newline makes the digest mismatch, so the table is rejected before any
    // request goes out.
    test::WriteText(extension, digest + " \n");
    const ModulePackage package = Load();
    EXPECT_TRUE(package.table.empty());
    EXPECT_EQ(package.problem, FirmwareProblem::TableDigestMismatch);
    EXPECT_TRUE(device.Requests().empty());
    ExpectOnePackageError();
}

TEST_F(LoadModuleTableTest, MissingPackageFilesAreAPackageError) {
    // Each round deletes a different file from an otherwise good package and expects that file's
    // own problem.
    for (const auto& [missing, problem] :
         {std::pair{"extension.bin", FirmwareProblem::DigestFileUnreadable},
          std::pair{"firmware.cfg", FirmwareProblem::TableUnreadable},
          std::pair{"encoder.bin", FirmwareProblem::ModuleFileUnreadable}}) {
        test::WritePackage(Package(), {test::EncoderModule(24)});
        std::filesystem::remove(Package() / missing);
        // Events and requests are cleared each round so ExpectOnePackageError counts only this
        // load.
        user.events.clear();
        device.ClearRequests();
        const ModulePackage package = Load();
        EXPECT_TRUE(package.table.empty()) << missing;
        EXPECT_EQ(package.problem, problem) << missing;
        ExpectOnePackageError();
    }
}

TEST_F(LoadModuleTableTest, EmptyFirstLineGivesAnEmptyTableWithoutError) {
    std::filesystem::create_directories(Package());
    // The first line is empty, and the module line after it is not loaded.
    test::WriteText(Package() / "firmware.cfg", "\n" + test::CfgLine(test::EncoderModule(24)));
    // The digest matches, so the empty table comes from the table's content and not from the
    // digest check.
    test::WriteText(Package() / "extension.bin", FileDigest(Package() / "firmware.cfg"));
    EXPECT_TRUE(Load().table.empty());
    EXPECT_TRUE(user.events.empty());
    EXPECT_TRUE(device.Requests().empty());
}

TEST_F(LoadModuleTableTest, AModuleWithAWrongDigestIsSkippedAndReportedOnceAtTheEnd) {
    PackageModule broken = test::SystemModule(24);
    // broken's digest does not match its file; missing names a file that is deleted below.
    broken.digest = std::string(32, '0');
    PackageModule missing = test::EncoderModule(24);
    missing.fileName = "nowhere.bin";
    // A distinct id keeps missing apart from the good encoder module that follows it.
    missing.id = 0x0302;
    test::WritePackage(Package(), {broken, missing, test::EncoderModule(24)});
    std::filesystem::remove(Package() / "nowhere.bin");

    const ModulePackage package = Load();
    // Both faulty entries are dropped and the good one still loads. The problem kept is the first
    // fault met in table order.
    EXPECT_EQ(package.problem, FirmwareProblem::ModuleDigestMismatch) << "the first one found";
    const ModuleTable& table = package.table;
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].label, "Encoder");
    EXPECT_TRUE(table[0].needsUpdate);
    // The only open payload names the encoder, and its version 24 against the device's 23 marks
    // it.
    ASSERT_EQ(device.Requests().size(), 3u) << "only the good module is read back";
    EXPECT_EQ(device.Requests()[0].payload, Hex("01 01 03"));
    ExpectOnePackageError();
}

// A package never makes the tool read a file from elsewhere, not even on a reload, which no
// longer checks digests.
TEST_F(LoadModuleTableTest, AModuleFileOutsideThePackageFolderIsAPackageError) {
    // Paths whose ".." climbs out of the package folder are refused, and so is the backslash form.
    // Paths that stay inside after resolving are kept.
    const struct {
        const char* fileName;
        bool usable;
    } cases[] = {
        {"../outside.bin", false}, {"sub/../../outside.bin", false}, {"..\\outside.bin", false},
        {"sub/inner.bin", true},   {"./sub/../encoder-2.bin", true},
    };
    for (const bool reload : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.fileName) + (reload ? " on a reload" : ""));
            PackageModule module = test::EncoderModule(24);
            module.fileName = c.fileName;
            test::WritePackage(Package(), {module});
            // Setting DigestCheckOverride stands for a reload, which skips digest checks but still
            // applies the path check.
            flags.DigestCheckOverride = reload;
            device.ClearRequests();
            const ModulePackage package = Load();
            EXPECT_EQ(package.problem,
                      c.usable ? FirmwareProblem::None : FirmwareProblem::ModuleFileOutsidePackage);
            EXPECT_EQ(package.table.size(), c.usable ? 1u : 0u);
            EXPECT_EQ(device.Requests().empty(), !c.usable) << "only a usable module is read back";
        }
    }
}

TEST_F(LoadModuleTableTest, ReloadSilencesDigestErrorsForTheRestOfTheSession) {
    PackageModule module = test::EncoderModule(24);
    // Both the module digest and the content of extension.bin fail to match.
    module.digest = std::string(32, 'F');
    test::WritePackage(Package(), {module});
    test::WriteText(Package() / "extension.bin", std::string(32, 'F'));
    // RequestFirmwareReload turns digest errors off. Clearing FirmwareReloadRequest afterwards
    // shows they stay off even once the request flag is gone.
    RequestFirmwareReload(flags);
    flags.FirmwareReloadRequest = false;  // as after the next run

    // Two loads stand for two connections in one session; both accept the mismatched digests
    // silently and still mark the module.
    for (int connection = 0; connection < 2; ++connection) {
        const ModuleTable table = Load().table;
        ASSERT_EQ(table.size(), 1u);
        EXPECT_TRUE(table[0].needsUpdate);
        EXPECT_TRUE(user.events.empty());
    }
}

TEST_F(LoadModuleTableTest, IdentificationAndVersionMarking) {
    struct Case {
        const char* what;
        PackageModule module;
        bool marked;
    };
    // Version 10 is older than the device, yet the different identification still marks the
    // module.
    PackageModule otherId = test::EncoderModule(10);
    otherId.idValue = 0x56454D50;
    PackageModule noIdOlder = test::EncoderModule(24);
    // With idLength 0 the identification is not compared, so idValue 1 is ignored and only the
    // version decides.
    noIdOlder.idLength = 0;
    noIdOlder.idValue = 1;
    PackageModule noIdSame = test::EncoderModule(23);
    noIdSame.idLength = 0;
    noIdSame.idValue = 1;
    PackageModule versionNotSent = test::EncoderModule(24);
    // The device sends fewer bytes than asked for this object, so the version byte never arrives.
    versionNotSent.versionOffset = 460;  // inside the buffer, past the 450-byte object
    PackageModule idNotSent = test::EncoderModule(23);
    // Starting at 448, the identification bytes run past the 450 bytes the object holds.
    idNotSent.idOffset = 448;
    PackageModule noObject = test::EncoderModule(23);
    // The device has no object with id 0x0999, so its read-back fails.
    noObject.id = 0x0999;
    PackageModule noIdNegativeOffset = test::EncoderModule(23);
    // A negative offset with idLength 0 is not an error and does not mark a module of the same
    // version.
    noIdNegativeOffset.idOffset = -5;
    noIdNegativeOffset.idLength = 0;
    // Bytes the device did not send never count as matching.
    const Case kCases[] = {
        {"other identification, older file", otherId, true},
        {"no identification check, newer file", noIdOlder, true},
        {"no identification check, same version", noIdSame, false},
        {"no identification, negative offset, same version", noIdNegativeOffset, false},
        {"version byte not sent", versionNotSent, true},
        {"identification bytes not all sent", idNotSent, true},
        {"object the device lacks", noObject, true},
    };
    for (const Case& c : kCases) {
        test::WritePackage(Package(), {c.module});
        const ModuleTable table = Load().table;
        ASSERT_EQ(table.size(), 1u) << c.what;
        EXPECT_EQ(table[0].needsUpdate, c.marked) << c.what;
        EXPECT_TRUE(user.events.empty()) << c.what;
    }
}

// A read-back that is refused, lost or spoilt leaves the module due, even at the same version.
TEST_F(LoadModuleTableTest, AFailedReadBackMarksTheModule) {
    test::WritePackage(Package(), {test::EncoderModule(23)});
    // The script leaves the first request, the open, alone and applies the fault to the second,
    // the read.
    for (const FaultKind fault : {FaultKind::Refusal, FaultKind::NoReply, FaultKind::BadCheck}) {
        device.faults.Script({{}, {fault}});
        const ModuleTable table = Load().table;
        ASSERT_EQ(table.size(), 1u);
        EXPECT_TRUE(table[0].needsUpdate) << static_cast<int>(fault);
        // Lowers any link-lost flag so each round starts with the flag down.
        xmit.TakeLinkLost();
    }
    // The script covers only one load, so a refused open marks the module, and the next load at
    // the same version 23 leaves it unmarked.
    device.faults.Script({{FaultKind::Refusal}});
    EXPECT_TRUE(Load().table.at(0).needsUpdate) << "open refused";
    EXPECT_FALSE(Load().table.at(0).needsUpdate) << "nothing refused";
}

TEST_F(LoadModuleTableTest, OffsetsOutsideTheReadBackAreAPackageError) {
    // Each tuple is idOffset, idLength and versionOffset. Each reaches below 0 or to 512 and
    // beyond, for example 509 + 4 = 513, outside the 512-byte buffer.
    for (const auto& [idOffset, idLength, versionOffset] :
         {std::tuple{-1, 4, 4}, std::tuple{509, 4, 4}, std::tuple{0, 0, 512},
          std::tuple{0, 0, -1}}) {
        PackageModule module = test::EncoderModule(24);
        module.idOffset = idOffset;
        module.idLength = idLength;
        module.versionOffset = versionOffset;
        test::WritePackage(Package(), {module});
        user.events.clear();
        device.ClearRequests();
        const ModulePackage package = Load();
        EXPECT_TRUE(package.table.empty());
        EXPECT_EQ(package.problem, FirmwareProblem::EntryOutsideReadBack);
        // These faults are found from the table alone, so no request is sent.
        EXPECT_TRUE(device.Requests().empty());
        ExpectOnePackageError();
    }
    // The identification ends at byte 512 and the version sits at 511, both at the very end of the
    // buffer.
    PackageModule edge = test::EncoderModule(24);
    edge.idOffset = 508;
    edge.versionOffset = 511;
    test::WritePackage(Package(), {edge});
    user.events.clear();
    device.ClearRequests();
    EXPECT_EQ(Load().table.size(), 1u) << "the last bytes of the buffer are inside";
    // The count is max(512, 511) + 1 = 513, sent low byte first as 01 02.
    EXPECT_EQ(device.Requests().at(1).payload, Hex("03 01 02")) << "513 bytes asked";

    // Without identification bytes their offset points nowhere and is no error.
    for (const auto& [idOffset, count] : {std::pair{-5, "03 05 00"}, std::pair{600, "03 01 02"}}) {
        PackageModule noId = test::EncoderModule(24);
        noId.idOffset = idOffset;
        noId.idLength = 0;
        test::WritePackage(Package(), {noId});
        user.events.clear();
        device.ClearRequests();
        const ModulePackage package = Load();
        EXPECT_EQ(package.problem, FirmwareProblem::None) << idOffset;
        ASSERT_EQ(package.table.size(), 1u) << idOffset;
        // EncoderModule(24) is newer than the device's 23, so the version alone marks it.
        EXPECT_TRUE(package.table[0].needsUpdate) << "marked by its version" << idOffset;
        EXPECT_EQ(device.Requests().at(1).payload, Hex(count)) << idOffset;
    }
}

// Only the last four of the idLength identification bytes are compared with idValue, read high
// byte first.
TEST(MarkFromReadBack, LongIdentificationKeepsItsLastFourBytes) {
    ModuleEntry entry;
    entry.idOffset = 1;
    entry.idLength = 6;
    entry.idValue = 0x03040506;
    entry.versionOffset = 0;
    entry.version = 9;
    // Byte 0 holds version 9; bytes 1 to 6 hold the identification, whose last four are 03 04 05
    // 06.
    const Bytes received = Hex("09 01 02 03 04 05 06");
    MarkFromReadBack(entry, received);
    EXPECT_FALSE(entry.needsUpdate);
    // Now idValue holds the first four identification bytes, which do not match, so the module is
    // marked.
    entry.idValue = 0x01020304;
    MarkFromReadBack(entry, received);
    EXPECT_TRUE(entry.needsUpdate);
}

}  // namespace
}  // namespace vemo
