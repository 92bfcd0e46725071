/*
 * Runs the whole upgrade against a simulated device over an in-process link and checks the exact
 * requests, progress, messages and report. Model 0x82 takes one image: a begin, memory writes of
 * at most 2048 bytes, a store and a restart. Model 0x78 takes module files from the package in its
 * hardware folder: each due module is written in 200-byte chunks, read back to verify, and a
 * restart follows. SetUp connects and clears the request log, so fault and request indexes count
 * from the first upgrade request. Reconnect waits out a restart, and the fixture's UpgradeHistory
 * carries attempt counts from one run to the next within a test.
 */
#include "firmware/firmware_upgrade.h"

#include <gtest/gtest.h>

#include <optional>

#include "firmware/upgrade_rules.h"
#include "firmware_rig.h"
#include "session/startup_values.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Concat;
using test::Hex;
using test::UserEvent;
using Requests = std::vector<std::pair<std::uint8_t, Bytes>>;
using Steps = std::vector<std::pair<int, int>>;

using test::Access;
using test::Slice;

// ---- Model 0x82: one image, memory writes ----

class ImageUpgradeTest : public test::FirmwareRig {
protected:
    // The device reports model 0x82 running version 22, so an image named 23 is newer.
    ImageUpgradeTest() : FirmwareRig(SimIdentity{0x82, 22, 0, 0, true}) {
        // The store takes 20 s of simulated time; it must fit inside the 50 s time-out for the end
        // request.
        device.firmware.imageStoreTime = Milliseconds(20000);
    }

    // An image of the version with that version as its first byte, which the simulated device
    // runs after the restart.
    Bytes AddImage(int version, std::size_t size) {
        Bytes bytes = test::Pattern(size);
        bytes[0] = static_cast<std::uint8_t>(version);
        // For version 5 the name is "KORALIN_5_test_…", and the version parse reads "5_" as 5.
        test::WriteFile(folder.Path() / ("KORALIN_" + std::to_string(version) + "_test_" +
                                         test::DigestOf(bytes) + ".bin"),
                        bytes);
        return bytes;
    }

    FirmwareReport Run() {
        // A fresh context is built for every run, so each run sees the current flags and folder.
        FirmwareContext context = Context();
        return RunFirmwareUpgrade(context, user, history);
    }
};

// 5000 bytes split into 2048 + 2048 + 904, sent at offsets 0, 0x800 and 0x1000.
TEST_F(ImageUpgradeTest, FiveThousandBytesAsThreeMemoryWritesThenStoreAndRestart) {
    const Bytes image = AddImage(23, 5000);
    const FirmwareReport report = Run();
    ASSERT_TRUE(report.attempted);
    EXPECT_EQ(report.problem, FirmwareProblem::None);
    EXPECT_EQ(report.image.version, 23);
    EXPECT_EQ(report.image.path,
              folder.Path() / ("KORALIN_23_test_" + test::DigestOf(image) + ".bin"));
    EXPECT_TRUE(report.image.due);
    EXPECT_EQ(report.image.transfer, ImageTransfer::Stored);
    EXPECT_TRUE(report.modules.empty());
    EXPECT_TRUE(report.restartSent);

    // The begin is sub-command 00, then 01 with a three-byte little-endian offset plus data (0x800
    // is "00 08 00"), then 02, then command 0x20 with no payload.
    const Requests expected = {
        Access("00"),
        Access("01 00 00 00", Slice(image, 0, 2048)),
        Access("01 00 08 00", Slice(image, 2048, 2048)),
        Access("01 00 10 00", Slice(image, 4096, 904)),
        Access("02"),
        {0x20, {}},
    };
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(device.image, image);
    // Each chunk advances the position to the bytes sent so far, out of 5000; (1, 0) is the last
    // step in every run that checks it.
    EXPECT_EQ(user.ProgressSteps(),
              (Steps{{5000, 0}, {5000, 2048}, {5000, 4096}, {5000, 5000}, {100, 100}, {1, 0}}));
    // Version 23 is shown as "2.3", with two spaces before it.
    EXPECT_EQ(user.Messages(), (std::vector<std::u16string>{u"upgrade to release  2.3",
                                                            u"Writing, wait...", u"Rebooting..."}));
    const std::vector<UserEvent> messages = user.Of(UserEvent::Message);
    // requestsBefore counts the device's requests when the message came: after the begin, after
    // the three writes, and after the restart.
    EXPECT_EQ(messages[0].requestsBefore, 1u) << "announced once the device accepted the begin";
    EXPECT_EQ(messages[0].duration, Milliseconds(10000));
    EXPECT_FALSE(messages[0].blocking);
    EXPECT_EQ(messages[1].requestsBefore, 4u) << "before the close";
    EXPECT_EQ(messages[2].requestsBefore, 6u) << "after the restart";
    EXPECT_EQ(messages[2].duration, Milliseconds(1000));
    EXPECT_TRUE(messages[2].blocking);

    // The window takes no input from before the begin request to after the close.
    const std::vector<UserEvent> disabled = user.Of(UserEvent::InputDisabled);
    const std::vector<UserEvent> enabled = user.Of(UserEvent::InputEnabled);
    ASSERT_EQ(disabled.size(), 1u);
    ASSERT_EQ(enabled.size(), 1u);
    // Input is off before the begin is sent and back on after the store, the fifth request, before
    // the restart.
    EXPECT_EQ(disabled[0].requestsBefore, 0u);
    EXPECT_EQ(enabled[0].requestsBefore, 5u);
    EXPECT_EQ(user.Of(UserEvent::Discard).size(), 3u) << "one per chunk";

    // The port is closed after the restart, but the link is not marked lost.
    EXPECT_FALSE(xmit.IsPortOpen());
    EXPECT_FALSE(xmit.LinkLost()) << "the 20 s store fits the close's time-out";
}

TEST_F(ImageUpgradeTest, EndsAtTheNewVersionWithNothingDueNextTime) {
    // 70000 bytes takes many chunks; only the outcome matters here.
    AddImage(23, 70000);
    ASSERT_TRUE(Run().attempted);
    EXPECT_EQ(device.imagesInstalled, 1);
    ASSERT_TRUE(Reconnect());
    // The device now runs the version its image carried in its first byte.
    EXPECT_EQ(xmit.Identity().SoftwareVersion, 23);
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    // An image equal to the running version is found but not due, so no request is sent and the
    // port stays open.
    EXPECT_EQ(report.image.version, 23) << "the image is found, only not due";
    EXPECT_FALSE(report.image.due);
    EXPECT_EQ(report.image.transfer, ImageTransfer::NotSent);
    EXPECT_FALSE(report.restartSent);
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_TRUE(xmit.IsPortOpen());
}

// An image that carries another version than its name says is sent twice, then named.
TEST_F(ImageUpgradeTest, AnImageThatDoesNotTakeIsSentTwiceThenNamed) {
    Bytes bytes = test::Pattern(3000);
    // The name promises 23, but this image runs as 22, so every install leaves the device at 22
    // and the image stays due.
    bytes[0] = 22;  // what the device will run
    test::WriteFile(folder.Path() / ("KORALIN_23_odd_" + test::DigestOf(bytes) + ".bin"), bytes);
    // UpgradeHistory counts each attempt; kMaxAttempts runs each write and restart.
    for (int attempt = 1; attempt <= UpgradeHistory::kMaxAttempts; ++attempt) {
        ASSERT_TRUE(Run().attempted) << attempt;
        ASSERT_TRUE(Reconnect()) << attempt;
    }
    // Once the attempts are used up, the image is only named with one message; two installs took
    // place.
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    EXPECT_TRUE(report.image.due);
    EXPECT_TRUE(report.image.doesNotTake);
    EXPECT_EQ(report.image.transfer, ImageTransfer::NotSent);
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_TRUE(xmit.IsPortOpen());
    EXPECT_TRUE(user.Of(UserEvent::InputDisabled).empty());
    EXPECT_EQ(user.Messages(),
              (std::vector<std::u16string>{u"the device does not take release 2.3"}));
    EXPECT_EQ(device.imagesInstalled, 2);
}

TEST_F(ImageUpgradeTest, TimeOuts) {
    AddImage(23, 3000);
    struct Case {
        const char* request;
        std::size_t index;
        Milliseconds timeOut;
        bool attempted;
    };
    const Case kCases[] = {
        {"begin", 0, Milliseconds(1000), false},
        {"memory write", 1, Milliseconds(5000), true},
        {"end of image", 3, Milliseconds(50000), true},
        {"restart", 4, Milliseconds(500), true},
    };
    for (const Case& c : kCases) {
        // Reset the version and the history so that the image is due again in every case.
        device.identity.SoftwareVersion = 22;  // as if the last install had not taken
        history = {};                          // a new session
        // Wait out the restart from the previous case so that the device can be found again.
        clock.Sleep(device.restartDuration);
        ASSERT_TRUE(xmit.FindDevice()) << c.request;
        device.ClearRequests();
        // With the reply to this request dropped, only a silent begin leaves the upgrade
        // unattempted; once the begin is accepted, a restart follows.
        DropReplyTo(c.index);
        EXPECT_EQ(Run().attempted, c.attempted) << c.request;
        // The wait must reach the time-out but exceed it by no more than 4 ms.
        EXPECT_GE(WaitAfter(c.index), c.timeOut) << c.request;
        EXPECT_LE(WaitAfter(c.index), c.timeOut + Milliseconds(4)) << c.request;
    }
}

TEST_F(ImageUpgradeTest, RefusedBeginWritesNothingAndTheConnectionGoesOn) {
    AddImage(23, 3000);
    // A reload is asked for, yet a refused begin still sends nothing more and clears the flag.
    RequestFirmwareReload(flags);
    RefuseRequest(0);
    EXPECT_FALSE(Run().attempted);
    EXPECT_EQ(Sent(), (Requests{Access("00")}));
    EXPECT_TRUE(xmit.IsPortOpen());
    EXPECT_TRUE(user.Messages().empty());
    // Input comes back on once, though no message is shown and the progress ends at (1, 0).
    EXPECT_EQ(user.Of(UserEvent::InputEnabled).size(), 1u) << "the window comes back";
    EXPECT_FALSE(flags.FirmwareReloadRequest);
    EXPECT_EQ(user.ProgressSteps().back(), (std::pair{1, 0}));
}

TEST_F(ImageUpgradeTest, FailedMemoryWriteStopsTheTransferButStillRestarts) {
    AddImage(23, 5000);
    // Index 2 is the second memory write; the transfer stops there and the store request is
    // skipped.
    RefuseRequest(2);
    EXPECT_TRUE(Run().attempted);
    const std::vector<std::pair<std::uint8_t, Bytes>> sent = Sent();
    ASSERT_EQ(sent.size(), 4u) << "begin, two writes, restart: no end request";
    EXPECT_EQ(sent[3], (std::pair<std::uint8_t, Bytes>{0x20, {}}));
    EXPECT_EQ(user.Messages(),
              (std::vector<std::u16string>{u"upgrade to release  2.3", u"Rebooting..."}));
    // Nothing was stored, so the device still reports 22 after the restart.
    EXPECT_EQ(device.imagesInstalled, 0);
    ASSERT_TRUE(Reconnect());
    EXPECT_EQ(xmit.Identity().SoftwareVersion, 22) << "the old firmware still runs";
}

TEST_F(ImageUpgradeTest, ReportSaysHowFarTheImageGot) {
    AddImage(23, 5000);
    struct Case {
        const char* refused;
        std::optional<std::size_t> index;
        ImageTransfer transfer;
        bool attempted;
    };
    // For 5000 bytes, index 3 is the last of the three writes and index 4 is the store; only a
    // refused begin leaves the device unrestarted.
    const Case kCases[] = {
        {"nothing", std::nullopt, ImageTransfer::Stored, true},
        {"begin", 0, ImageTransfer::BeginRefused, false},
        {"last memory write", 3, ImageTransfer::ChunkRefused, true},
        {"store", 4, ImageTransfer::StoreRefused, true},
    };
    for (const Case& c : kCases) {
        device.identity.SoftwareVersion = 22;
        // A restart closes the port, but a refused begin leaves it open, so reconnect only when
        // needed.
        ASSERT_TRUE(xmit.IsPortOpen() || Reconnect()) << c.refused;
        device.ClearRequests();
        if (c.index) {
            RefuseRequest(*c.index);
        }
        const FirmwareReport report = Run();
        EXPECT_EQ(report.image.transfer, c.transfer) << c.refused;
        EXPECT_EQ(report.attempted, c.attempted) << c.refused;
        EXPECT_EQ(report.restartSent, c.attempted) << c.refused;
        // The image stays due in every case, since no case makes the device run version 23.
        EXPECT_TRUE(report.image.due) << c.refused;
    }
}

TEST_F(ImageUpgradeTest, UpgradeRule) {
    struct Case {
        int imageVersion;
        bool reload;
        bool attempted;
    };
    // Against version 22: an image equal or older goes only with a reload, a newer one always
    // goes, and 99 always goes.
    const Case kCases[] = {{22, false, false}, {22, true, true},  {21, false, false},
                           {21, true, true},   {23, false, true}, {99, false, true}};
    for (const Case& c : kCases) {
        std::filesystem::remove_all(folder.Path());
        AddImage(c.imageVersion, 100);
        // The flag is set per case, and every run must clear it, whether or not it wrote.
        flags.FirmwareReloadRequest = c.reload;
        ASSERT_TRUE(xmit.IsPortOpen() || Reconnect());
        device.ClearRequests();
        EXPECT_EQ(Run().attempted, c.attempted)
            << c.imageVersion << (c.reload ? " with reload" : "");
        EXPECT_EQ(device.Requests().empty(), !c.attempted);
        EXPECT_FALSE(flags.FirmwareReloadRequest);
        // A successful install raised the device's version, so put it back to 22 for the next
        // case.
        device.identity.SoftwareVersion = 22;
    }
}

TEST_F(ImageUpgradeTest, CorruptedImageIsRefusedAndNothingIsWritten) {
    const Bytes image = test::Pattern(3000);
    // The name carries the digest of 2999 bytes while the file holds 3000, so the check fails
    // before any request is sent.
    test::WriteFile(folder.Path() / ("KORALIN_23_" + test::DigestOf(test::Pattern(2999)) + ".bin"),
                    image);
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    EXPECT_EQ(report.problem, FirmwareProblem::ImageDigestMismatch);
    EXPECT_EQ(report.image.version, 0);
    EXPECT_EQ(report.image.transfer, ImageTransfer::NotSent);
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_EQ(user.Of(UserEvent::Box).size(), 1u);
    EXPECT_TRUE(user.Of(UserEvent::InputDisabled).empty());
    EXPECT_TRUE(xmit.IsPortOpen());
}

// ---- Every other model: module files into device objects ----

class ModuleUpgradeTest : public test::FirmwareRig {
protected:
    // A model 0x78 device running 23 with hardware version 3, so its package sits in "H3".
    ModuleUpgradeTest() : FirmwareRig(SimIdentity{0x78, 23, 0, 3, true}) {}

    std::filesystem::path Package() const { return folder.Path() / "H3"; }

    FirmwareReport Run() {
        FirmwareContext context = Context();
        return RunFirmwareUpgrade(context, user, history);
    }

    static constexpr std::size_t kReadBacks = 6;  // three requests for each of two modules
};

TEST_F(ModuleUpgradeTest, WritesAndVerifiesTheMarkedModuleThenRestarts) {
    // System 24 is newer than the running 23, so it is due; Encoder 23 is not.
    const test::PackageModule system = test::SystemModule(24);
    test::WritePackage(Package(), {system, test::EncoderModule(23)});
    const FirmwareReport report = Run();
    ASSERT_TRUE(report.attempted);
    EXPECT_EQ(report.problem, FirmwareProblem::None);
    ASSERT_EQ(report.modules.size(), 2u);
    EXPECT_EQ(report.modules[0], (ModuleReport{"System", "system.bin", 0x0300, 24, true,
                                               StepOutcome::Succeeded, StepOutcome::Succeeded}));
    EXPECT_EQ(report.modules[1], (ModuleReport{"Encoder", "encoder.bin", 0x0301, 23, false,
                                               StepOutcome::NotRun, StepOutcome::NotRun}));
    EXPECT_TRUE(report.restartSent);
    EXPECT_EQ(report.image.transfer, ImageTransfer::NotSent);

    const Requests sent = Sent();
    ASSERT_EQ(sent.size(), kReadBacks + 13);
    // Open 0x0300 for writing, send the size 0x258 = 600, send three 200-byte chunks and close;
    // then reopen it and read 4 bytes and three chunks of 0xC8 = 200 bytes; close, then restart
    // with 0xD0.
    const Requests expected = {
        Access("00 00 03"),
        Access("04 58 02 00 00"),
        Access("04", Slice(system.content, 0, 200)),
        Access("04", Slice(system.content, 200, 200)),
        Access("04", Slice(system.content, 400, 200)),
        Access("02"),
        Access("01 00 03"),
        Access("03 04 00"),
        Access("03 C8 00"),
        Access("03 C8 00"),
        Access("03 C8 00"),
        Access("02"),
        {0xD0, {}},
    };
    EXPECT_EQ(Requests(sent.begin() + kReadBacks, sent.end()), expected);
    // An empty message clears the verifying line once the read-back has matched.
    EXPECT_EQ(user.Messages(),
              (std::vector<std::u16string>{u"System : upgrade to release  2.4",
                                           u"System : verifying...", u"", u"Rebooting..."}));
    // Unlike the image path, the module path never disables input.
    EXPECT_FALSE(user.Of(UserEvent::InputDisabled).size()) << "the window stays enabled";
    EXPECT_FALSE(xmit.IsPortOpen());
}

TEST_F(ModuleUpgradeTest, EndsAtTheNewVersionWithNothingDueNextTime) {
    test::WritePackage(Package(), {test::SystemModule(24), test::EncoderModule(24)});
    ASSERT_TRUE(Run().attempted);
    // Both modules are newer, so each one adds an announcement, a verifying line and a clearing
    // line, and the reboot line comes last.
    EXPECT_EQ(user.Messages().size(), 7u) << "two announcements, two checks, two clears, reboot";
    ASSERT_TRUE(Reconnect());
    EXPECT_EQ(xmit.Identity().SoftwareVersion, 24);
    EXPECT_FALSE(Run().attempted);
    // Once both modules read back as 24, the run sends only the read-backs.
    EXPECT_EQ(device.Requests().size(), kReadBacks) << "only the read-backs";
    EXPECT_TRUE(xmit.IsPortOpen());
}

TEST_F(ModuleUpgradeTest, NothingMarkedSendsOnlyTheReadBacks) {
    // Neither module is newer than what the device reports, so nothing is due.
    test::WritePackage(Package(), {test::SystemModule(23), test::EncoderModule(22)});
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    EXPECT_FALSE(report.restartSent);
    ASSERT_EQ(report.modules.size(), 2u);
    for (const ModuleReport& module : report.modules) {
        EXPECT_FALSE(module.due) << module.label;
        EXPECT_EQ(module.write, StepOutcome::NotRun) << module.label;
    }
    EXPECT_EQ(device.Requests().size(), kReadBacks);
    EXPECT_TRUE(xmit.IsPortOpen());
    EXPECT_TRUE(user.Messages().empty());
    EXPECT_EQ(user.ProgressSteps(), (Steps{{1, 0}}));
}

TEST_F(ModuleUpgradeTest, ReloadWritesEveryModuleAndRestartsEvenWhenAllFail) {
    test::WritePackage(Package(), {test::SystemModule(23), test::EncoderModule(22)});
    RequestFirmwareReload(flags);
    // Skip the six read-backs, then refuse the next two requests: the System open and the Encoder
    // open.
    std::deque<Fault> script(kReadBacks);
    script.push_back({FaultKind::Refusal});  // the system module's open
    script.push_back({FaultKind::Refusal});  // the encoder module's open
    device.faults.Script(std::move(script));
    const FirmwareReport report = Run();
    EXPECT_TRUE(report.attempted);
    EXPECT_TRUE(report.restartSent);
    ASSERT_EQ(report.modules.size(), 2u);
    for (const ModuleReport& module : report.modules) {
        EXPECT_TRUE(module.due) << module.label;
        EXPECT_EQ(module.write, StepOutcome::Failed) << module.label;
        EXPECT_EQ(module.verify, StepOutcome::NotRun) << module.label;
    }
    EXPECT_EQ(user.Messages(), (std::vector<std::u16string>{
                                   u"System : upgrade to release  2.3", u"System : write error !",
                                   u"Encoder : upgrade to release  2.2", u"Encoder : write error !",
                                   u"Rebooting..."}));
    // Each failed module costs just its refused open, and the restart, 0xD0, is sent anyway.
    EXPECT_EQ(device.Requests().size(), kReadBacks + 3);
    EXPECT_EQ(device.Requests().back().command, 0xD0);
    EXPECT_EQ(device.restarts, 1);
    EXPECT_FALSE(flags.FirmwareReloadRequest);
    // The run leaves DigestCheckOverride set.
    EXPECT_TRUE(flags.DigestCheckOverride);
}

TEST_F(ModuleUpgradeTest, FailedVerificationIsReportedAndTheNextModuleGoesOn) {
    test::WritePackage(Package(), {test::SystemModule(24), test::EncoderModule(24)});
    // Six read-backs, the System module's six write requests (open, size, three chunks, close),
    // then the read open and the 4-byte read: the fault lands on the first 200-byte read.
    std::deque<Fault> script(kReadBacks + 6 + 2);
    script.push_back({FaultKind::Refusal});  // the system module's first chunk read
    device.faults.Script(std::move(script));
    const FirmwareReport report = Run();
    EXPECT_TRUE(report.attempted);
    ASSERT_EQ(report.modules.size(), 2u);
    EXPECT_EQ(report.modules[0].write, StepOutcome::Succeeded);
    EXPECT_EQ(report.modules[0].verify, StepOutcome::Failed);
    EXPECT_EQ(report.modules[1].verify, StepOutcome::Succeeded) << "the next module goes on";
    EXPECT_EQ(user.Messages(),
              (std::vector<std::u16string>{
                  u"System : upgrade to release  2.4", u"System : verifying...", u"",
                  u"System : verification error !", u"Encoder : upgrade to release  2.4",
                  u"Encoder : verifying...", u"", u"Rebooting..."}));
}

TEST_F(ModuleUpgradeTest, APackageErrorWritesNothing) {
    test::PackageModule system = test::SystemModule(24);
    // A digest that does not match the file rejects the whole package before any request is sent.
    system.digest = std::string(32, 'A');
    test::WritePackage(Package(), {system});
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    EXPECT_EQ(report.problem, FirmwareProblem::ModuleDigestMismatch);
    EXPECT_TRUE(report.modules.empty()) << "the rejected line is not part of the run";
    EXPECT_FALSE(report.restartSent);
    EXPECT_TRUE(device.Requests().empty());
    EXPECT_EQ(user.Messages(), (std::vector<std::u16string>{u"Configuration Error"}));
    EXPECT_TRUE(xmit.IsPortOpen());
}

TEST_F(ModuleUpgradeTest, ADeviceWithoutHardwareVersionUsesFolderH0) {
    // The device is identified again so that the tool sees hardware version 0 and looks in "H0".
    device.identity.HardwareVersion = 0;
    ASSERT_TRUE(xmit.FindDevice());
    device.ClearRequests();
    test::WritePackage(Package(), {test::SystemModule(24)});
    EXPECT_FALSE(Run().attempted) << "H3 is not its folder";
    // An empty H0 gives the same "Configuration Error" as a bad package.
    EXPECT_EQ(user.Messages(), (std::vector<std::u16string>{u"Configuration Error"}));
    user.events.clear();
    test::WritePackage(folder.Path() / "H0", {test::SystemModule(24)});
    EXPECT_TRUE(Run().attempted);
}

// A package whose line promises a version its file does not carry never reads back as current:
// written twice, it is then named and the connection goes on.
TEST_F(ModuleUpgradeTest, AModuleThatDoesNotTakeIsWrittenTwiceThenNamed) {
    test::PackageModule encoder = test::EncoderModule(24);
    // The line says 24 but the file carries 23, so the read-back never shows 24.
    encoder.content = SimModuleObject(kSimEncoderModule, 23);
    test::WritePackage(Package(), {test::SystemModule(23), encoder});
    for (int attempt = 1; attempt <= UpgradeHistory::kMaxAttempts; ++attempt) {
        ASSERT_TRUE(Run().attempted) << attempt;
        ASSERT_TRUE(Reconnect()) << attempt;
    }
    // After kMaxAttempts, the module is due but only named: one beep and one blocking three-second
    // line, with no write and no restart.
    const FirmwareReport report = Run();
    EXPECT_FALSE(report.attempted);
    EXPECT_FALSE(report.restartSent);
    ASSERT_EQ(report.modules.size(), 2u);
    EXPECT_FALSE(report.modules[0].doesNotTake);
    EXPECT_TRUE(report.modules[1].due);
    EXPECT_TRUE(report.modules[1].doesNotTake);
    EXPECT_EQ(report.modules[1].write, StepOutcome::NotRun);
    EXPECT_EQ(device.Requests().size(), kReadBacks) << "only the read-backs";
    EXPECT_TRUE(xmit.IsPortOpen()) << "the connection goes on";
    ASSERT_EQ(user.Of(UserEvent::Beep).size(), 1u);
    const std::vector<UserEvent> lines = user.Of(UserEvent::Message);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, u"Encoder : the device does not take release 2.4");
    EXPECT_EQ(lines[0].duration, Milliseconds(3000));
    EXPECT_TRUE(lines[0].blocking);

    // The series ends there: a later connection, or a reload, tries again.
    user.events.clear();
    // The run after the naming writes again, and two attempts later a reload still forces a write.
    EXPECT_TRUE(Run().attempted);
    ASSERT_TRUE(Reconnect());
    ASSERT_TRUE(Run().attempted);
    ASSERT_TRUE(Reconnect());
    RequestFirmwareReload(flags);
    EXPECT_TRUE(Run().attempted) << "a reload always writes";
}

TEST_F(ModuleUpgradeTest, TextsFollowTheInterfaceLanguage) {
    test::WritePackage(Package(), {test::EncoderModule(24)});
    // A French interface switches both the module announcement and the reboot line.
    user.language = kFrench;
    ASSERT_TRUE(Run().attempted);
    EXPECT_EQ(user.Messages().front(), u"Encoder : mise à jour en version  2.4");
    EXPECT_EQ(user.Messages().back(), u"Redémarrage...");
}

}  // namespace
}  // namespace vemo
