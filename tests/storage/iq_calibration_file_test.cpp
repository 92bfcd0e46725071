/*
 * Checks saving and loading IQ calibration tables as files. A save followed by a load gives back
 * the factory table, and the file holds a count byte followed by six bytes per row. Missing,
 * short, over-counted or over-long files each get their own outcome and leave the caller's table
 * as it was. A path taken by a folder is a write error.
 */
#include "storage/iq_calibration_file.h"

#include <gtest/gtest.h>

#include "sim/sim_storage.h"
#include "storage/iq_codec.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;

// Approves replacing whatever path it is handed, so each save here goes ahead without a question.
bool Replace(const std::filesystem::path&) {
    return true;
}

class IqFileTest : public testing::Test {
protected:
    test::TempFolder rig{"vemo-storage"};
    IqTable table = FactoryIqTable();
};

TEST_F(IqFileTest, ASavedTableLoadsBackEqual) {
    const std::filesystem::path file = rig.Path() / "points.iqc";
    // The base name has no extension; ".iqc" is added, and the result reports that full name.
    EXPECT_EQ(SaveIqCalibration(rig.Path() / "points", table, Replace),
              (FileResult{FileOutcome::Saved, file}));
    const Bytes bytes = test::ReadFile(file);
    EXPECT_EQ(bytes, EncodeIqFile(FactoryIqTable()));
    // One count byte plus six bytes for each of the factory table's 11 rows: 1 + 66 = 67 bytes.
    EXPECT_EQ(bytes.size(), 1 + 6u * 11);

    table = IqTable{};
    EXPECT_EQ(LoadIqCalibration(rig.Path() / "points", table),
              (FileResult{FileOutcome::Loaded, file}));
    EXPECT_EQ(table, FactoryIqTable());
}

TEST_F(IqFileTest, AnEmptyTableIsAOneByteFile) {
    table = IqTable{};
    // An upper-case extension is kept as given: the reported path equals the one passed in.
    const std::filesystem::path file = rig.Path() / "empty.IQC";
    EXPECT_EQ(SaveIqCalibration(file, table, Replace), (FileResult{FileOutcome::Saved, file}));
    EXPECT_EQ(test::ReadFile(file), Hex("00"));
    table = FactoryIqTable();
    EXPECT_EQ(LoadIqCalibration(file, table).outcome, FileOutcome::Loaded);
    EXPECT_EQ(table.count, 0);
}

TEST_F(IqFileTest, FilesWithoutTheRowsTheySayAreRefusedAndTheTableKept) {
    const Bytes full = EncodeIqFile(FactoryIqTable());
    // The count byte says 101 and all 101 rows are present, so it is the count above 100 alone
    // that is refused.
    Bytes tooMany(1 + 6 * 101, 0x10);
    tooMany[0] = 101;
    struct Refused {
        const char* name;
        std::optional<Bytes> content;  // no file at all without one
        FileOutcome outcome;
    };
    const std::vector<Refused> cases = {
        {"missing", std::nullopt, FileOutcome::Unreadable},
        {"empty", Bytes{}, FileOutcome::NotWhole},
        {"one byte short", Bytes(full.begin(), full.end() - 1), FileOutcome::NotWhole},
        {"count beyond 100", tooMany, FileOutcome::NotWhole},
        {"beyond the buffer", test::Concat(full, Bytes(kIqFileBufferSize, 0)),
         FileOutcome::TooLong},
    };
    for (const Refused& refused : cases) {
        SCOPED_TRACE(refused.name);
        table = FactoryIqTable();
        // The altered row makes `before` differ from the factory table, so a load that overwrote
        // the table, even with factory values, would show.
        table.rows[0].dAmp = 77;
        const IqTable before = table;
        const std::filesystem::path file = rig.Path() / (std::string(refused.name) + ".iqc");
        if (refused.content) {
            test::WriteFile(file, *refused.content);
        }
        // Loaded by base name; the expected path in the result carries the added ".iqc".
        EXPECT_EQ(LoadIqCalibration(rig.Path() / refused.name, table),
                  (FileResult{refused.outcome, file}));
        EXPECT_EQ(table, before);
    }
}

TEST_F(IqFileTest, AFileThatCannotBeWrittenIsAWriteError) {
    // A folder takes the file's exact name, so the file cannot be opened for writing.
    std::filesystem::create_directories(rig.Path() / "points.iqc");
    EXPECT_EQ(SaveIqCalibration(rig.Path() / "points.iqc", table, Replace).outcome,
              FileOutcome::WriteError);
}

}  // namespace
}  // namespace vemo
