// Every --json record against its description in docs/json.md: each record a run writes is
// described there, member by member with its JSON type, and each record described there is
// written by some run.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "cli/json_line.h"
#include "cli_rig.h"
#include "firmware/firmware_rig.h"
#include "json_lines.h"

namespace vemo::test {
namespace {

// One row of a record's table: the type word as the row gives it, whether ", optional" follows it,
// and the row's last cell.
struct DocumentedMember {
    std::string type;  // string, integer, boolean, object or array
    bool optional = false;
    std::string meaning;
};
using DocumentedRecords = std::map<std::string, std::map<std::string, DocumentedMember>>;

// The records of docs/json.md: a "### `type`" heading, then its table's "| `member` | type |"
// rows.
DocumentedRecords ReadDocumentation() {
    // When the file cannot be opened, the loop reads nothing and returns an empty map, which the
    // size check in the test then reports.
    std::ifstream file(VEMO_SOURCE_DIR "/docs/json.md");
    EXPECT_TRUE(file) << "docs/json.md";
    const std::regex heading(R"(^### `([a-z-]+)`$)");
    const std::regex row(R"(^\| `([A-Za-z]+)` \| ([a-z]+)(, optional)? \| (.*) \|$)");
    DocumentedRecords records;
    std::string current;
    std::string line;
    std::smatch match;
    while (std::getline(file, line)) {
        if (std::regex_match(line, match, heading)) {
            current = match[1];
            // Creates the entry even before any row, so a heading with an empty table still counts
            // as a documented record with no members.
            records[current];
        } else if (!current.empty() && std::regex_match(line, match, row)) {
            // The third group is ", optional", so `matched` alone tells whether the member may be
            // left out.
            records[current][match[1]] = {match[2], match[3].matched, match[4]};
        }
    }
    return records;
}

std::string JsonType(const QJsonValue& value) {
    if (value.isString()) {
        return "string";
    }
    if (value.isBool()) {
        return "boolean";
    }
    if (value.isObject()) {
        return "object";
    }
    if (value.isArray()) {
        return "array";
    }
    // Numbers count as integers only when whole: 40 gives "integer", 2.5 gives "other", as do null
    // and undefined, which match no documented type.
    const bool integral = value.isDouble() && value.toDouble() == value.toInteger();
    return integral ? "integer" : "other";
}

class JsonRecords : public CliTest {
protected:
    // Runs vemo with --json and checks each record of the run against the documentation.
    void Run(std::vector<std::string> args) {
        // Every failure below names the arguments of the run it came from.
        SCOPED_TRACE(testing::PrintToString(args));
        args.insert(args.begin(), "--json");
        const std::vector<QJsonObject> records = JsonLines(Vemo(args).out);
        // Returns from Run only, leaving the test to go on with its next run.
        ASSERT_GE(records.size(), 2u);
        EXPECT_EQ(records.front()["type"].toString(), "start");
        EXPECT_EQ(records.back()["type"].toString(), "done");
        for (const QJsonObject& record : records) {
            const std::string type = record["type"].toString().toStdString();
            // Recorded even when the type is undocumented, so the final comparison fails in both
            // directions.
            seen.insert(type);
            const auto described = documented.find(type);
            if (described == documented.end()) {
                ADD_FAILURE() << "record " << type << " is not in docs/json.md";
                continue;
            }
            for (const QString& key : record.keys()) {
                const auto member = described->second.find(key.toStdString());
                // The "type" member is never looked up in a table, so no table has to list it.
                if (key == "type") {
                    continue;
                }
                if (member == described->second.end()) {
                    ADD_FAILURE() << type << "." << key.toStdString() << " is not documented";
                } else {
                    EXPECT_EQ(JsonType(record[key]), member->second.type)
                        << type << "." << key.toStdString();
                }
            }
            // Each documented member not marked optional must appear in every record of that type.
            for (const auto& [name, member] : described->second) {
                EXPECT_TRUE(member.optional || record.contains(QString::fromStdString(name)))
                    << type << "." << name << " is documented but missing";
            }
        }
    }

    // Read once per test; `seen` gathers record types across all the runs of that test.
    const DocumentedRecords documented = ReadDocumentation();
    std::set<std::string> seen;
};

TEST_F(JsonRecords, EveryRecordIsDocumentedAsWrittenAndEveryDocumentedOneWritten) {
    // A floor that an empty map, from an unread file, cannot reach.
    ASSERT_GE(documented.size(), 15u) << "docs/json.md not read";
    // The version row's last cell ends with the format version, for example ": 1" when
    // kJsonFormatVersion is 1.
    EXPECT_TRUE(documented.at("start").at("version").meaning.ends_with(
        ": " + std::to_string(kJsonFormatVersion)));
    Run({"--version"});
    Run({"--help"});
    // Before any device is added, so this run writes the error record.
    Run({"get"});  // no device: an error

    machine.AddDevice("ttyUSB0", {0x78, 23, 0, 3, true});
    machine.AddDevice("ttyUSB1", SimulatedIdentity(kModel82));
    machine.portDescriptions = {{"ttyUSB0", "FT232R USB UART", "FTDI", "A10K", 0x0403, 0x6001}};
    Run({"ports"});
    Run({"scan", "--all"});
    Run({"get"});
    Run({"set", "light=40", "service-name=Mast"});
    Run({"save", "a"});
    Run({"load", "a.tmc"});
    Run({"diff", "a.tmc"});
    Run({"iq", "save", "points"});
    Run({"iq", "load", "points.iqc"});
    Run({"iq", "show"});
    WritePackage(folder.Path() / "firmware" / "H3", {SystemModule(24), EncoderModule(24)});
    Run({"firmware", "check"});
    Run({"firmware", "verify"});
    Run({"restart"});

    Bytes image = Pattern(5000);
    image[0] = 23;
    WriteFile(folder.Path() / "firmware" / ("KORALIN_23_cli_" + DigestOf(image) + ".bin"), image);
    Run({"--port", "ttyUSB1", "firmware", "check"});
    Run({"--port", "ttyUSB1", "firmware", "update"});
    // Run a second time, after the first update has put the device at the image's release, so this
    // run takes the path that writes nothing.
    Run({"--port", "ttyUSB1", "firmware", "update"});

    std::set<std::string> described;
    for (const auto& [type, members] : documented) {
        described.insert(type);
    }
    // Every type a run wrote is documented, and every documented type was written by at least one
    // run above.
    EXPECT_EQ(seen, described);
}

}  // namespace
}  // namespace vemo::test
