// scan, get, set, restart and the exit codes, against simulated devices in-process.
#include <gtest/gtest.h>

#include "cli_rig.h"
#include "json_lines.h"
#include "link/command_codes.h"
#include "sim/sim_parameters.h"
#include "support/object_access.h"

namespace vemo::test {
namespace {

class DeviceCommands : public CliTest {};

// The requests a device received, as (command, payload) with the identification left out.
std::vector<std::pair<std::uint8_t, Bytes>> SentAfterIdentify(const SimDevice& device) {
    std::vector<std::pair<std::uint8_t, Bytes>> sent;
    for (const LoggedRequest& request : device.Requests()) {
        // Keeps the order the requests arrived in, so a test can compare the whole exchange.
        if (request.command != command::Identify) {
            sent.emplace_back(request.command, request.payload);
        }
    }
    return sent;
}

// True if the device saw an object opened for writing, object data written, a parameter write or a
// WriteDone; the refusal tests use it to show that nothing reached the device.
bool SentAnyWrite(const SimDevice& device) {
    for (const LoggedRequest& request : device.Requests()) {
        const bool objectWrite =
            test::OpenedForWriting(request).has_value() || test::WritesObjectData(request);
        if (objectWrite || request.command == command::WriteParameters ||
            request.command == command::WriteDone) {
            return true;
        }
    }
    return false;
}

// ttyS0 opens but stays silent, so the first port that answers is ttyUSB0; the bare scan stops
// there, while --all goes on to ttyUSB1.
TEST_F(DeviceCommands, ScanShowsTheFirstDeviceAndAllListsEvery) {
    machine.bus.AddPort("ttyS0");  // opens, but nothing answers
    machine.machinePorts.push_back("ttyS0");
    machine.AddDevice("ttyUSB0", {0x82, 22, 0, 0, false});
    machine.AddDevice("ttyUSB1", {0x78, 23, 0, 3, true});

    const VemoResult first = Vemo({"scan"});
    EXPECT_EQ(first.exit, 0) << first.err;
    EXPECT_EQ(first.out, "ttyUSB0: model 0x82, software 2.2, hardware 0\n");

    const VemoResult all = Vemo({"scan", "--all"});
    EXPECT_EQ(all.exit, 0) << all.err;
    EXPECT_EQ(all.out,
              "ttyUSB0: model 0x82, software 2.2, hardware 0\n"
              "ttyUSB1: model 0x78, software 2.3, hardware 3\n");

    // --port names the one port to use: no other port is opened, not even to list devices.
    machine.bus.openAttempts.clear();
    const VemoResult named = Vemo({"--port", "ttyUSB1", "scan", "--all"});
    EXPECT_EQ(named.out, "ttyUSB1: model 0x78, software 2.3, hardware 3\n");
    EXPECT_EQ(machine.bus.openAttempts, std::vector<std::string>{"ttyUSB1"});
}

// The ports are numbered in scan order, with what the system reports for each; COM9 has no system
// entry and does not appear in the list.
TEST_F(DeviceCommands, PortsListsTheScansNumbersWhatTheSystemSaysAndWhereTheDeviceAnswered) {
    machine.bus.AddPort("ttyS0");
    machine.machinePorts.push_back("ttyS0");
    machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    // A number the scan may try but the system has no port for (a COM number on Windows).
    machine.machinePorts.push_back("COM9");
    // Each description gives the name, the product text, the maker, the serial number and the USB
    // vendor and product IDs, the last shown as four hex digits.
    machine.portDescriptions = {{"ttyUSB0", "FT232R USB UART", "FTDI", "A10K", 0x0403, 0x6001},
                                {"ttyS0", "", "", "", std::nullopt, std::nullopt}};
    const VemoResult text = Vemo({"ports"});
    EXPECT_EQ(text.exit, 0) << text.err;
    EXPECT_EQ(text.out,
              "0  ttyS0\n"
              "1  ttyUSB0  FT232R USB UART, FTDI, USB 0403:6001, serial A10K  <- the device "
              "answered here\n");

    // The four JSON lines are start, the two ports and done, so the ports are at indices 1 and 2;
    // a port without system details has no vendor key.
    const std::vector<QJsonObject> json = JsonLines(Vemo({"--json", "ports"}).out);
    ASSERT_EQ(json.size(), 4u);
    EXPECT_EQ(json[1]["name"].toString(), "ttyS0");
    EXPECT_FALSE(json[1]["answered"].toBool());
    EXPECT_FALSE(json[1].contains("vendor"));
    EXPECT_EQ(json[2]["number"].toInt(), 1);
    EXPECT_EQ(json[2]["vendor"].toString(), "0403");
    EXPECT_EQ(json[2]["product"].toString(), "6001");
    EXPECT_EQ(json[2]["serial"].toString(), "A10K");
    EXPECT_TRUE(json[2]["answered"].toBool());

    // Named ports, a device server's among them, in the order given; nothing answering is no
    // failure of the listing.
    machine.bus.RemovePort("ttyUSB0");
    // Both spellings of --port may follow the command, and the socket address is listed as given,
    // with no system details.
    const VemoResult named = Vemo({"ports", "--port", "ttyS0", "--port=socket://mast4:3001"});
    EXPECT_EQ(named.exit, 0);
    EXPECT_EQ(named.out, "0  ttyS0\n1  socket://mast4:3001\n");
    EXPECT_EQ(named.err, "no device answered on these ports\n");
}

// Exit 3 means no device was found; exit 4 means a found device fell silent, refused or went away.
TEST_F(DeviceCommands, NoDeviceAndASilentOrRefusingDeviceHaveTheirOwnExitCodes) {
    const VemoResult none = Vemo({"get"});
    EXPECT_EQ(none.exit, 3);
    EXPECT_NE(none.err.find("--port"), std::string::npos) << none.err;
    EXPECT_TRUE(none.out.empty());

    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    // It identifies itself, then stops answering.
    device.faults.Script({{}, {FaultKind::NoReply}, {FaultKind::NoReply}});
    const VemoResult silent = Vemo({"get"});
    EXPECT_EQ(silent.exit, 4);
    EXPECT_NE(silent.err.find("stopped answering"), std::string::npos) << silent.err;

    device.faults.Script({{}, {}, {FaultKind::Refusal}});
    const VemoResult refused = Vemo({"get", "frequency"});
    EXPECT_EQ(refused.exit, 4);
    EXPECT_NE(refused.err.find("refused"), std::string::npos) << refused.err;

    // The adapter is pulled while the device answers the parameter read.
    machine.bus.RemoveAfterWrites("ttyUSB0", 3);
    const VemoResult gone = Vemo({"get"});
    EXPECT_EQ(gone.exit, 4);
    EXPECT_NE(gone.err.find("ttyUSB0 went away while"), std::string::npos) << gone.err;
}

// A port named with --port, and any port of the scan the user can free or be let into, says why
// it gave no device; the machine's other silent ports are left out.
TEST_F(DeviceCommands, NoDeviceSaysWhyTheNamedAndTheBlockedPortsFailed) {
    // ttyUSB0 is busy, ttyS0 opens but is silent and ttyACM0 denies permission; ttyUSB9 is named
    // but never added, so it does not exist.
    machine.bus.AddPort("ttyUSB0", nullptr, PortOpenResult::Busy);
    machine.bus.AddPort("ttyS0");
    machine.bus.AddPort("ttyACM0", nullptr, PortOpenResult::PermissionDenied);
    machine.machinePorts = {"ttyUSB0", "ttyS0", "ttyACM0"};
    const VemoResult named = Vemo({"--port", "ttyUSB0", "--port", "ttyUSB9", "get"});
    EXPECT_EQ(named.exit, 3);
    EXPECT_EQ(named.err,
              "vemo: no device found: ttyUSB0 is busy: another program has it open or locked; "
              "ttyUSB9 does not exist\n");

    // Without --port the silent ttyS0 is not named, while the busy and the denied ports are, each
    // with what the user can do about it.
    const VemoResult scanned = Vemo({"get"});
    EXPECT_EQ(scanned.exit, 3);
    EXPECT_EQ(scanned.err,
              "vemo: no device found: ttyUSB0 is busy: another program has it open or locked; "
              "no permission to open ttyACM0; add your user to the dialout group (sudo usermod "
              "-aG dialout $USER) and log in again\n");

    // ttyUSB0 is added again with neither a device nor a failing open result, so it now opens and
    // stays silent; a port named with --port is then reported as silent.
    machine.bus.AddPort("ttyUSB0");
    const VemoResult silent = Vemo({"--port", "ttyUSB0", "scan", "--all"});
    EXPECT_EQ(silent.exit, 3);
    EXPECT_EQ(silent.err,
              "vemo: no device found: no device answered on ttyUSB0; check that the device is "
              "powered and cabled\n");
}

// Numbers carry their unit, list values their index in parentheses, level-position its level in
// dB, and texts are quoted.
TEST_F(DeviceCommands, GetShowsUnitsAndListTexts) {
    const VemoResult model82 =
        Vemo({"--simulate", "0x82", "get", "frequency", "bandwidth", "level-position",
              "service-name", "video-codec", "default-country"});
    EXPECT_EQ(model82.exit, 0) << model82.err;
    EXPECT_EQ(model82.out,
              "frequency = 498000 kHz\n"
              "bandwidth = 8 MHz (2)\n"
              "level-position = 24 (-5 dB)\n"
              "service-name = \"VEMO 1\"\n"
              "video-codec = H264 (0)\n"
              "default-country = ENGLISH (1)\n");

    // The model's own list orders and parameters.
    const VemoResult model78 = Vemo({"--simulate", "0x78", "get", "picture-format"});
    EXPECT_EQ(model78.out, "picture-format = 16/9 (1)\n");
    const VemoResult other = Vemo({"--simulate", "0x78", "get", "eit-name"});
    EXPECT_EQ(other.exit, 2);
    EXPECT_NE(other.err.find("no parameter eit-name on model 0x78"), std::string::npos);
}

TEST_F(DeviceCommands, SetWritesWhatTheWindowWritesAndShowsTheReadBack) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    // Values are given in loose forms such as "7 mhz" and "polski"; the read-back is printed in
    // its own order, not the order given, and country is shown because it follows default-country.
    const VemoResult result =
        Vemo({"set", "bandwidth=7 mhz", "constellation=16-QAM", "guard-interval=3",
              "service-name=Mast 4", "default-country=polski"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out,
              "constellation = 16-QAM (1)\n"
              "bandwidth = 7 MHz (1)\n"
              "guard-interval = 1/4 (3)\n"
              "country = 4\n"
              "default-country = POLSKI (4)\n"
              "service-name = \"Mast 4\"\n");

    // Factory values plus the changes: the device must hold exactly the block the window would
    // build from them.
    ParameterSet expected = FactoryParameters(kModel78);
    expected.Bandwidth = 1;
    expected.Constellation = 1;
    expected.GuardInterval = 3;
    expected.ServiceName = u"Mast 4";
    expected.DefaultCountry = 4;
    expected.Country = 4;  // follows the default country, as in the panel
    const Bytes block = BuiltBlock(kModel78, expected, {});
    EXPECT_EQ(DeviceBlock(device), block);

    // Read, write to object 590 with WriteDone, read back: the window's exchanges.
    const Bytes readOpen = {0x01, 0x4E, 0x02};
    const Bytes readAll = {0x03, 0x00, 0x01};
    const Bytes close = {0x02};
    // The whole exchange is checked: read the current block, open for writing, write the new block
    // after code 0x04, close, send WriteDone, then read the block back.
    const std::vector<std::pair<std::uint8_t, Bytes>> expectedRequests = {
        {command::ObjectAccess, readOpen},
        {command::ObjectAccess, readAll},
        {command::ObjectAccess, close},
        {command::ObjectAccess, {0x00, 0x4E, 0x02}},
        {command::ObjectAccess, Concat({0x04}, block)},
        {command::ObjectAccess, close},
        {command::WriteDone, {}},
        {command::ObjectAccess, readOpen},
        {command::ObjectAccess, readAll},
        {command::ObjectAccess, close},
    };
    EXPECT_EQ(SentAfterIdentify(device), expectedRequests);
}

// With --defaults on model 0x78, the block read back is also stored in the DefaultParameters
// object; the bell character goes to err only when run as a terminal.
TEST_F(DeviceCommands, SetDefaultsOnModel78StoresTheReadBackInObject595AndRingsTheBell) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel78));
    const VemoResult result = Vemo({"set", "--defaults", "lcn=7"}, /*terminal=*/true);
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(device.objects.at(object_id::DefaultParameters), DeviceBlock(device));
    EXPECT_EQ(Held(device).Lcn, 7);
    EXPECT_NE(result.err.find('\a'), std::string::npos);

    const VemoResult quiet = Vemo({"set", "--defaults", "lcn=8"});
    EXPECT_EQ(quiet.err.find('\a'), std::string::npos) << "no bell off a terminal";
}

struct RefusedCase {
    std::string assignment;
    const char* message;
};

// Each case sets lcn=9 before the refused value; exit 6 with no write shows that every value is
// checked before anything is sent.
TEST_F(DeviceCommands, ARefusedValueGivesThePanelsMessageAndWritesNothing) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    const Bytes before = DeviceBlock(device);
    // The trailing space in the lcn case is part of the assignment that the message repeats.
    const RefusedCase cases[] = {
        {"frequency=900000", "Enter an integer between 47000 and 862000."},
        // Too large for any field is out of its range, not "no integer".
        {"frequency=12345678901234", "Enter an integer between 47000 and 862000."},
        {"lcn=-99999999999999 ", "Enter an integer between 0 and 65535."},
        {"frequency=12345678901234x", "Enter an integer."},
        {"ts-id=12a", "Enter an integer."},
        {"version=32", "Enter an integer between 0 and 31."},
        {"light=256", "Enter an integer between 0 and 255."},
        {"level-position=-1", "Enter an integer between 0 and 29."},
        {"pmt-pid=31", "Enter an integer between 32 and 8190."},
        {"service-name=123456789012345678901234567890123", "Enter no more than 32 characters."},
        {"reference=" + std::string(54, 'r'), "Enter no more than 53 characters."},
        {"eit-text=" + std::string(101, 'e'), "Enter no more than 100 characters."},
        {"bandwidth=9 MHz", "choose one of 6 MHz, 7 MHz, 8 MHz (or their index, 0 to 2)."},
        {"lcn-type=3", "choose one of EACEM, ITC, NORDIG (or their index, 0 to 2)."},
        {"service-name=bad\xff", "not valid UTF-8 text."},
        // What the device cannot store is named, each character once, rather than stored as ".".
        {"service-name=Café 日本 日",
         "the device cannot store U+65E5 (日), U+672C (本); give "
         "--lossy to store such characters as \".\"."},
        {"network-name=\"a\tb\" \xf0\x9f\x93\xa1",
         "the device cannot store U+0022 (\"), U+0009, "
         "U+1F4E1 (\xf0\x9f\x93\xa1); give --lossy to "
         "store such characters as \".\"."},
    };
    for (const RefusedCase& refused : cases) {
        SCOPED_TRACE(refused.assignment);
        // Requests are cleared for each case, so SentAnyWrite looks only at that run.
        device.ClearRequests();
        // A good value before the refused one is not written either.
        const VemoResult result = Vemo({"set", "lcn=9", refused.assignment});
        EXPECT_EQ(result.exit, 6);
        // The message repeats the assignment as given, then the panel's text, then that nothing
        // was written.
        EXPECT_NE(result.err.find(refused.assignment + ": " + refused.message +
                                  " Nothing was written.\n"),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(SentAnyWrite(device));
        EXPECT_EQ(DeviceBlock(device), before);
    }
}

// --lossy stores the characters the device cannot store as the panel would: as ".".
TEST_F(DeviceCommands, LossyStoresWhatTheDeviceCannotStoreAsFullStops) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    // The é is kept, as it was not among the characters refused in the earlier test; each of the
    // two CJK characters becomes one '.'.
    const VemoResult result = Vemo({"set", "--lossy", "service-name=Café 日本"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(Held(device).ServiceName, u"Café ..");
}

// Parameters the command line cannot set, an unknown name and an assignment without '=' all exit
// 2, and none of them sends a write.
TEST_F(DeviceCommands, NamesThatCannotBeSetAreUsageErrors) {
    machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    for (const char* assignment : {"kept-byte=1", "country=2", "logo-name=x.dg1", "freq=474000",
                                   "frequency", "format-byte=1"}) {
        SCOPED_TRACE(assignment);
        EXPECT_EQ(Vemo({"set", assignment}).exit, 2);
    }
    EXPECT_FALSE(SentAnyWrite(*machine.devices[0]));
}

TEST_F(DeviceCommands, CorrectionsOfTheBuildAreShownAndNoted) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    // The panel takes a video PID from 0; the build's PID rule then resets all three.
    const VemoResult result = Vemo({"set", "video-pid=20"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "pmt-pid = 32\nvideo-pid = 48\naudio-pid = 49\n");
    EXPECT_NE(result.err.find("note: video-pid is 48, not 20"), std::string::npos) << result.err;
    EXPECT_EQ(Held(device).AudioPid, 49);
}

TEST_F(DeviceCommands, RestartAndTheTraceOfItsFrames) {
    SimDevice& device = machine.AddDevice("ttyUSB0", SimulatedIdentity(kModel82));
    // --trace writes to err one line per event, with elapsed seconds, the frames sent (>>) and
    // received (<<) in hex, and their decoding.
    const VemoResult result = Vemo({"--trace", "restart"});
    EXPECT_EQ(result.exit, 0) << result.err;
    EXPECT_EQ(result.out, "restarted\n");
    EXPECT_EQ(device.restarts, 1);
    EXPECT_NE(result.err.find("     0.000 -- open ttyUSB0"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(">> 02 10 10  Identify"), std::string::npos);
    // The four payload bytes of the identification reply begin with the model byte 0x82.
    EXPECT_NE(result.err.find("<< 02 F4 04 82 16 00 00 64  reply, 4 payload bytes"),
              std::string::npos);
    EXPECT_NE(result.err.find(">> 02 20 20  Restart (model 0x82)"), std::string::npos);
}

}  // namespace
}  // namespace vemo::test
