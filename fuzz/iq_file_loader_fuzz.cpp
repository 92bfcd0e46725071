// Any file as an ".iqc" file: a loaded table holds at most 100 rows, all of them read from
// the file, and saves back to the file's first 1 + 6 x count bytes; a refused file leaves
// the table as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_user.h"
#include "storage/iq_calibration_file.h"
#include "storage/iq_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vemo::test::TempFolder folder("vemo-fuzz");
    vemo::test::WriteFile(folder.Path() / "chosen.iqc", std::span(data, size));

    vemo::IqTable table;
    table.count = 1;
    table.rows[0] = {474, -12, 7};
    const vemo::IqTable before = table;
    const vemo::FileResult result = vemo::LoadIqCalibration(folder.Path() / "chosen", table);

    if (result.outcome == vemo::FileOutcome::Loaded) {
        const std::vector<std::uint8_t> saved = vemo::EncodeIqFile(table);
        if (table.count < 0 || table.count > vemo::IqTable::kCapacity ||
            size > vemo::kIqFileBufferSize || saved.size() > size ||
            !std::equal(saved.begin(), saved.end(), data)) {
            std::abort();
        }
    } else if (!(table == before) ||
               result.outcome != (size > vemo::kIqFileBufferSize ? vemo::FileOutcome::TooLong
                                                                 : vemo::FileOutcome::NotWhole)) {
        std::abort();
    }
    return 0;
}
