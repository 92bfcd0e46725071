// Offline editing of configuration files, diff, firmware check and update, and --json.
#include <gtest/gtest.h>

#include <QJsonArray>

#include "cli_rig.h"
#include "json_lines.h"
#include "sim/sim_parameters.h"

namespace vemo::test {
namespace {

class Files : public CliTest {};

TEST_F(Files, SetOnAFileRewritesItInTheWindowsFormatWithoutADevice) {
    const ParameterSet factory = FactoryParameters(kModel78);
    WriteFile(folder.Path() / "mast.tmc", BuiltBlock(kModel78, factory));

    // The name is completed with the model's extension, as the window's dialogs do.
    const VemoResult result = Vemo(
        {"--file", "mast", "--model", "0x78", "set", "frequency=474125", "service-name=Mast 7"});
    EXPECT_EQ(result.exit, 0) << result.err;
    ParameterSet expected = factory;
    expected.Frequency = 474125;
    expected.ServiceName = u"Mast 7";
    EXPECT_EQ(ReadFile(folder.Path() / "mast.tmc"), BuiltBlock(kModel78, expected));
    EXPECT_TRUE(machine.bus.openAttempts.empty()) << "no port is touched";

    const VemoResult shown = Vemo({"--file", "mast.tmc", "get", "frequency", "service-name"});
    EXPECT_EQ(shown.out, "frequency = 474125 kHz\nservice-name = \"Mast 7\"\n");

    // A refused value leaves the file as it was.
    const Bytes before = ReadFile(folder.Path() / "mast.tmc");
    EXPECT_EQ(Vemo({"--file", "mast.tmc", "set", "lcn=70000"}).exit, 6);
    EXPECT_EQ(ReadFile(folder.Path() / "mast.tmc"), before);

#if defined(__unix__)
    // Through a symbolic link the file it names is edited, and the link stays.
    std::filesystem::create_symlink("mast.tmc", folder.Path() / "site.tmc");
    ASSERT_EQ(Vemo({"--file", "site.tmc", "set", "lcn=12"}).exit, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "site.tmc"));
    EXPECT_EQ(Vemo({"--file", "mast.tmc", "get", "lcn"}).out, "lcn = 12\n");
#endif
}

TEST_F(Files, FileProblemsAndModelsAreReported) {
    WriteFile(folder.Path() / "bad.tmc", Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
    const VemoResult bad = Vemo({"--file", "bad.tmc", "get"});
    EXPECT_EQ(bad.exit, 5);
    EXPECT_NE(bad.err.find("signature"), std::string::npos) << bad.err;

    EXPECT_EQ(Vemo({"--file", "missing.koralin", "get"}).exit, 5);
    const VemoResult unknown = Vemo({"--file", "setup.cfg", "get"});
    EXPECT_EQ(unknown.exit, 2);
    EXPECT_NE(unknown.err.find("--model"), std::string::npos);
}

TEST_F(Files, DiffOfTwoFilesAndOfAFileAgainstTheDevice) {
    ParameterSet a = FactoryParameters(kModel82);
    ParameterSet b = a;
    b.Frequency = 506000;
    b.Bandwidth = 1;
    b.NetworkName = u"Other";
    WriteFile(folder.Path() / "a.koralin", BuiltBlock(kModel82, a));
    WriteFile(folder.Path() / "b.koralin", BuiltBlock(kModel82, b));

    // As diff(1): 1 when the sides differ, 0 when they do not.
    const VemoResult files = Vemo({"diff", "a.koralin", "b"});
    EXPECT_EQ(files.exit, 1) << files.err;
    const std::string a_path = (folder.Path() / "a.koralin").string();
    const std::string b_path = (folder.Path() / "b.koralin").string();
    EXPECT_EQ(files.out, "--- " + a_path + "\n+++ " + b_path +
                             "\n"
                             "frequency: 498000 kHz -> 506000 kHz\n"
                             "bandwidth: 8 MHz (2) -> 7 MHz (1)\n"
                             "network-name: \"VEMO NET\" -> \"Other\"\n");

    const VemoResult same = Vemo({"--model", "0x82", "diff", "a", "a"});
    EXPECT_EQ(same.exit, 0) << same.err;
    EXPECT_NE(same.out.find("no differences"), std::string::npos);

    // Against the device: the simulated 0x82 holds its factory block with its own EIT texts,
    // codecs and logo, which the file built here lacks.
    const VemoResult device = Vemo({"--simulate", "0x82", "--json", "diff", "b.koralin"});
    EXPECT_EQ(device.exit, 1) << device.err;
    const QJsonObject diff = JsonLines(device.out).at(1);
    EXPECT_EQ(diff["to"].toString(), "device");
    QStringList names;
    for (const QJsonValue& difference : diff["differences"].toArray()) {
        names << difference["name"].toString();
    }
    EXPECT_EQ(names, QStringList({"frequency", "bandwidth", "network-name", "eit-name", "eit-text",
                                  "audio-codec", "logo-name"}));

    WriteFile(folder.Path() / "c.tmc", BuiltBlock(kModel78, FactoryParameters(kModel78)));
    EXPECT_EQ(Vemo({"diff", "a.koralin", "c.tmc"}).exit, 2) << "files of different models";
}

TEST_F(Files, JsonLinesCarryEveryResultAndTheExit) {
    const VemoResult result =
        Vemo({"--json", "--simulate", "0x78", "set", "bandwidth=6MHz", "light=40"});
    EXPECT_EQ(result.exit, 0) << result.err;
    const std::vector<QJsonObject> lines = JsonLines(result.out);
    ASSERT_EQ(lines.size(), 3u) << result.out;
    EXPECT_EQ(lines[0]["type"].toString(), "start");
    EXPECT_EQ(lines[0]["version"].toInt(), 1);
    const QJsonObject parameters = lines[1]["parameters"].toObject();
    EXPECT_EQ(lines[1]["type"].toString(), "parameters");
    EXPECT_EQ(lines[1]["model"].toString(), "0x78");
    EXPECT_EQ(parameters["bandwidth"].toObject()["value"].toInt(), 0);
    EXPECT_EQ(parameters["bandwidth"].toObject()["text"].toString(), "6 MHz");
    EXPECT_EQ(parameters["light"].toObject()["value"].toInt(), 40);
    EXPECT_EQ(lines[2]["type"].toString(), "done");
    EXPECT_EQ(lines[2]["exit"].toInt(), 0);

    const VemoResult failed = Vemo({"--json", "get"});
    const std::vector<QJsonObject> error = JsonLines(failed.out);
    ASSERT_EQ(error.size(), 3u);
    EXPECT_EQ(error[1]["type"].toString(), "error");
    EXPECT_EQ(error[1]["exit"].toInt(), 3);
    EXPECT_EQ(error[2]["exit"].toInt(), 3);
}

class Firmware : public CliTest {
protected:
    // A model 0x82 image of a release in the base directory's firmware folder; the simulated
    // device runs the version in an image's first byte, `carried` when it is another.
    void WriteImage(int version, int carried = 0) {
        Bytes image = Pattern(5000);
        image[0] = static_cast<std::uint8_t>(carried != 0 ? carried : version);
        WriteFile(folder.Path() / "firmware" /
                      ("KORALIN_" + std::to_string(version) + "_cli_" + DigestOf(image) + ".bin"),
                  image);
    }
};

TEST_F(Firmware, UpdatesModel82AndFindsItAgainAtTheNewVersion) {
    WriteImage(23);
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    const VemoResult check = Vemo({"firmware", "check"});
    EXPECT_EQ(check.exit, 0) << check.err;
    EXPECT_NE(check.out.find("release 2.3: update due"), std::string::npos) << check.out;
    EXPECT_EQ(device.imagesInstalled, 0);

    const VemoResult update = Vemo({"firmware", "update"}, /*terminal=*/true);
    EXPECT_EQ(update.exit, 0) << update.err;
    EXPECT_EQ(update.out, "updated: model 0x82, software 2.3\n");
    EXPECT_EQ(device.imagesInstalled, 1);
    EXPECT_EQ(device.identity.SoftwareVersion, 23);
    // One bar, redrawn in place with its time, then the status lines below it; the long waits
    // show as a line that counts the seconds and goes away.
    EXPECT_NE(update.err.find("\r[" + std::string(16, '#') + std::string(24, '.') +
                              "] 40%  2048/5000  0.0 s\x1b[K"),
              std::string::npos)
        << update.err;
    EXPECT_NE(
        update.err.find("] 100%  5000/5000  0.0 s\x1b[K\nWriting, wait...\n"
                        "\rwaiting for the device: 1 s\x1b[K\rwaiting for the device: 2 s"
                        "\x1b[K\r\x1b[KRebooting...\n\rsearching for the device on ttyUSB0: "),
        std::string::npos)
        << update.err;
    EXPECT_EQ(update.err.find("100/100"), std::string::npos) << "no second bar";

    // A forced reload writes the same image again; --json reports each step of the bar.
    const VemoResult forced = Vemo({"--json", "firmware", "update", "--force"});
    EXPECT_EQ(forced.exit, 0) << forced.err;
    EXPECT_EQ(device.imagesInstalled, 2);
    const std::vector<QJsonObject> lines = JsonLines(forced.out);
    std::vector<std::pair<int, int>> progress;
    for (const QJsonObject& line : lines) {
        if (line["type"] == "progress") {
            progress.emplace_back(line["range"].toInt(), line["position"].toInt());
        }
    }
    // After the restart the run checks again, reading the image but sending nothing.
    const std::vector<std::pair<int, int>> expected = {
        {5000, 0}, {5000, 2048}, {5000, 4096}, {5000, 5000}, {100, 100}, {1, 0}, {5000, 0}, {1, 0}};
    EXPECT_EQ(progress, expected);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2]["type"].toString(), "updated");
    EXPECT_EQ(lines[lines.size() - 2]["software"].toString(), "2.3");

    // Each run that wrote saved the parameters first; one that writes nothing saves none.
    const std::filesystem::path backups = folder.Path() / "config" / "backup";
    const std::size_t saved = Listing(backups).size();
    EXPECT_GE(saved, 1u);
    const VemoResult again = Vemo({"firmware", "update"});
    EXPECT_EQ(again.exit, 0);
    EXPECT_EQ(again.out, "up to date: model 0x82, software 2.3\n");
    EXPECT_EQ(device.imagesInstalled, 2);
    EXPECT_EQ(Listing(backups).size(), saved);
}

TEST_F(Firmware, UpdatesModel78ModuleByModuleWithPlainProgressLines) {
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), EncoderModule(24)});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    const VemoResult update = Vemo({"firmware", "update"});
    EXPECT_EQ(update.exit, 0) << update.err;
    EXPECT_EQ(update.out, "updated: model 0x78, software 2.4\n");
    EXPECT_EQ(device.restarts, 1);
    EXPECT_NE(update.err.find("Encoder : verifying..."), std::string::npos) << update.err;
    EXPECT_NE(update.err.find("progress 44% (200/450)\n"), std::string::npos);
    EXPECT_EQ(update.err.find('\r'), std::string::npos) << "no bar off a terminal";

    const VemoResult check = Vemo({"firmware", "check"});
    EXPECT_NE(check.out.find("System (system.bin, release 2.4): up to date"), std::string::npos)
        << check.out;
}

TEST_F(Firmware, FailuresHaveTheFirmwareExitCode) {
    // An image whose name says 2.3 but that carries 2.2: sent twice, it never takes.
    WriteImage(23, 22);
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    const VemoResult stale = Vemo({"firmware", "update"});
    EXPECT_EQ(stale.exit, 7);
    EXPECT_NE(stale.err.find("vemo: the device does not take the image KORALIN_23_cli_"),
              std::string::npos)
        << stale.err;
    EXPECT_NE(stale.err.find(".bin: it runs software 2.2 after 2 updates, not 2.3\n"),
              std::string::npos)
        << stale.err;
    EXPECT_EQ(device.imagesInstalled, 2);

    // A package whose table does not match its digest.
    machine.devices.clear();
    SimDevice& model78 = machine.AddDevice("ttyUSB1", SimulatedIdentity(kModel78));
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24)});
    WriteText(folder.Path() / "firmware" / "H3" / "extension.bin",
              "00000000000000000000000000000000");
    const VemoResult broken = Vemo({"--port", "ttyUSB1", "firmware", "update"});
    EXPECT_EQ(broken.exit, 7);
    EXPECT_NE(broken.err.find("Configuration Error"), std::string::npos) << broken.err;
    EXPECT_NE(broken.err.find("(firmware.cfg does not match the digest in extension.bin)"),
              std::string::npos)
        << broken.err;
    EXPECT_EQ(model78.restarts, 0);
    // The core's status texts come in the language asked for.
    const VemoResult french = Vemo({"--lang", "fr", "--port", "ttyUSB1", "firmware", "check"});
    EXPECT_EQ(french.exit, 7);
    EXPECT_NE(french.err.find("Erreur Configuration"), std::string::npos) << french.err;
}

// A module written and verified that the device does not run after its restart: only reading
// it back then shows it. It is written once more; when that does not take either, it is named.
TEST_F(Firmware, AModuleStillDueAfterTheRestartIsWrittenOnceMore) {
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), EncoderModule(24)});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    device.objectsAfterRestart[kSimEncoderModule.id] = SimModuleObject(kSimEncoderModule, 23);
    const VemoResult once = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(once.exit, 0) << once.err;
    EXPECT_EQ(once.out, "updated: model 0x78, software 2.4\n");
    EXPECT_EQ(device.restarts, 2);

    // A line that promises 2.5 for a file that carries 2.4 never reads back as current.
    PackageModule encoder = EncoderModule(25);
    encoder.content = SimModuleObject(kSimEncoderModule, 24);
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), encoder});
    const VemoResult never = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(never.exit, 7);
    EXPECT_NE(never.err.find("vemo: the device does not take Encoder (encoder.bin, release 2.5: "
                             "it reads back release 2.4) after 2 updates\n"),
              std::string::npos)
        << never.err;
    EXPECT_EQ(never.out, "");
    EXPECT_EQ(device.restarts, 4);

    // A forced reload of a file whose line says 2.3 but that carries 2.4: not due afterwards,
    // yet not at the version the package promised either.
    machine.clock.Sleep(device.restartDuration);
    encoder = EncoderModule(23);
    encoder.content = SimModuleObject(kSimEncoderModule, 24);
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), encoder});
    const VemoResult older = Vemo({"firmware", "update", "--force", "--no-backup"});
    EXPECT_EQ(older.exit, 7);
    EXPECT_NE(older.err.find("vemo: the device does not take Encoder (encoder.bin, release 2.3: "
                             "it reads back release 2.4) after the update\n"),
              std::string::npos)
        << older.err;
}

// Whatever answers after the restart must be the device that was updated, on its port.
TEST_F(Firmware, OnlyTheSameDeviceOnTheSamePortCountsAfterTheRestart) {
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24)});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    SimIdentity other = SimulatedIdentity(kModel78);
    other.HardwareVersion = 4;
    device.identityAfterRestart = other;
    const VemoResult changed = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(changed.exit, 7);
    EXPECT_NE(changed.err.find("vemo: a different device answered on ttyUSB0 (model 0x78, "
                               "hardware 4 instead of model 0x78, hardware 3) after its restart\n"),
              std::string::npos)
        << changed.err;

    // The device stays silent; another one answers on another port and is not taken for it.
    machine.devices.clear();
    machine.machinePorts.clear();
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(25)});
    SimDevice& silent = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    SimDevice& bystander = machine.AddDevice("ttyUSB1", SimulatedIdentity(kModel78));
    silent.restartDuration = Milliseconds(3600000);
    const VemoResult gone = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(gone.exit, 7);
    EXPECT_NE(gone.err.find("vemo: the device did not answer again on ttyUSB0 after its restart\n"),
              std::string::npos)
        << gone.err;
    EXPECT_TRUE(bystander.Requests().empty());
}

TEST_F(Firmware, ForceKeepsTheDigestChecksIgnoreDigestsDropsThem) {
    PackageModule system = SystemModule(24);
    system.digest = std::string(32, 'A');
    WritePackage(folder.Path() / "firmware" / "H3", {system});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    const VemoResult forced = Vemo({"firmware", "update", "--force", "--no-backup"});
    EXPECT_EQ(forced.exit, 7);
    EXPECT_NE(forced.err.find("a module file does not match the digest on its line"),
              std::string::npos)
        << forced.err;
    EXPECT_EQ(device.restarts, 0);

    const VemoResult ignored = Vemo({"firmware", "update", "--ignore-digests", "--no-backup"});
    EXPECT_EQ(ignored.exit, 0) << ignored.err;
    EXPECT_EQ(device.restarts, 1);

    const VemoResult help = Vemo({"firmware", "--help"});
    EXPECT_NE(help.out.find("--ignore-digests  accept package files that do not match their "
                            "digests"),
              std::string::npos)
        << help.out;
    EXPECT_NE(help.out.find("unable to\n                    start"), std::string::npos)
        << "names the risk";
}

TEST_F(Firmware, CheckWithoutAPackageSaysSoAndSucceeds) {
    machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    const VemoResult check = Vemo({"firmware", "check"});
    EXPECT_EQ(check.exit, 0) << check.err;
    const std::string folderName = (folder.Path() / "firmware" / "H3").string();
    EXPECT_EQ(check.out, "model 0x78, software 2.3: no firmware package for hardware 3 in " +
                             folderName + "\n");
    const VemoResult update = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(update.exit, 7);
    EXPECT_NE(update.err.find("vemo: no firmware package for hardware 3 in " + folderName),
              std::string::npos)
        << update.err;
}

TEST_F(Firmware, VerifyComparesEveryModuleWhole) {
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), EncoderModule(24)});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    ASSERT_EQ(Vemo({"firmware", "update", "--no-backup"}).exit, 0);
    const VemoResult same = Vemo({"firmware", "verify"});
    EXPECT_EQ(same.exit, 0) << same.err;
    EXPECT_EQ(same.out, "System (system.bin): matching\nEncoder (encoder.bin): matching\n");

    // A byte spoilt after the version bytes, where no read-back of the update looks.
    device.objects[kSimEncoderModule.id][321] ^= 0x40;
    const VemoResult spoilt = Vemo({"firmware", "verify"});
    EXPECT_EQ(spoilt.exit, 7);
    EXPECT_EQ(spoilt.out,
              "System (system.bin): matching\nEncoder (encoder.bin): differing at offset 321\n");
    device.objects[kSimSystemModule.id][0] ^= 0x01;  // the stored length
    EXPECT_NE(Vemo({"firmware", "verify"})
                  .out.find("System (system.bin): differing: the device holds 601 bytes, the "
                            "file 600\n"),
              std::string::npos);
    device.objects.erase(kSimEncoderModule.id);
    EXPECT_NE(Vemo({"firmware", "verify"})
                  .out.find("Encoder (encoder.bin): the device has no "
                            "such module"),
              std::string::npos);

    machine.devices.clear();
    machine.AddDevice("ttyUSB1", SimulatedIdentity(kModel82));
    const VemoResult image = Vemo({"--port", "ttyUSB1", "firmware", "verify"});
    EXPECT_EQ(image.exit, 2);
    EXPECT_NE(image.err.find("model 0x82 has no read-back of its firmware image"),
              std::string::npos)
        << image.err;
}

// Parts the device did not take fail the update, even when it comes back at a version that
// looks right.
TEST_F(Firmware, AModuleThatFailsVerificationFailsTheUpdate) {
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24)});
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    // Identification, three read-back requests, the write (open, length, three chunks, close),
    // then the verification's open and length read: its first chunk read is refused.
    std::deque<Fault> script(1 + 3 + 6 + 2);
    script.push_back({FaultKind::Refusal});
    device.faults.Script(std::move(script));
    const VemoResult update = Vemo({"firmware", "update", "--no-backup"});
    EXPECT_EQ(update.exit, 7);
    EXPECT_NE(update.err.find("System : verification error !\n"), std::string::npos) << update.err;
    EXPECT_NE(update.err.find("vemo: System (system.bin) did not verify; run firmware update "
                              "--force to write it again\n"),
              std::string::npos)
        << update.err;
    EXPECT_EQ(update.out, "");
    EXPECT_EQ(device.restarts, 1);

    // The device stores a byte wrong; only the read-back of the whole module sees it.
    machine.clock.Sleep(device.restartDuration);
    device.storeFlipsByte = 321;
    const VemoResult flipped = Vemo({"firmware", "update", "--force", "--no-backup"});
    EXPECT_EQ(flipped.exit, 7);
    EXPECT_NE(flipped.err.find("vemo: System (system.bin) did not verify"), std::string::npos)
        << flipped.err;
    machine.clock.Sleep(device.restartDuration);
    EXPECT_EQ(Vemo({"firmware", "verify"}).out, "System (system.bin): differing at offset 317\n")
        << "the four bytes of the stored length come first";

    // Every module's object refused on a forced reload: nothing was written.
    machine.clock.Sleep(device.restartDuration);
    std::deque<Fault> refusals(1 + 3);
    refusals.push_back({FaultKind::Refusal});
    device.faults.Script(std::move(refusals));
    const VemoResult refused = Vemo({"firmware", "update", "--force", "--no-backup"});
    EXPECT_EQ(refused.exit, 7);
    EXPECT_NE(refused.err.find("vemo: System (system.bin) was not written"), std::string::npos)
        << refused.err;
}

TEST_F(Firmware, AnImageTheDeviceRefusedPartOfFailsTheUpdate) {
    WriteImage(23);
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    device.identity.SoftwareVersion = 23;  // a forced reload comes back at the same version
    // Identification, begin, the first memory write, then the second is refused.
    std::deque<Fault> script(3);
    script.push_back({FaultKind::Refusal});
    device.faults.Script(std::move(script));
    const VemoResult update = Vemo({"firmware", "update", "--force", "--no-backup"});
    EXPECT_EQ(update.exit, 7);
    EXPECT_NE(update.err.find("vemo: the device refused part of the image KORALIN_23_cli_"),
              std::string::npos)
        << update.err;
    EXPECT_NE(update.err.find(".bin; run firmware update --force to write the image again\n"),
              std::string::npos)
        << update.err;
    EXPECT_EQ(device.imagesInstalled, 0);
    EXPECT_EQ(device.restarts, 1);
}

}  // namespace
}  // namespace vemo::test
