/*
 * Checks CompleteFileName, which adds an extension to a chosen path unless the file name already
 * ends with it in any letter case. Each case pairs the chosen path and extension with the expected
 * path, and the one parameterized test compares the result against std::filesystem::path. The
 * cases show that a dot in a folder name plays no part, that a partial extension such as ".tm"
 * does not count, and that a name with another extension gains this one.
 */
#include "storage/complete_file_name.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

struct CompletionCase {
    const char* chosen;
    const char16_t* extension;
    const char* expected;
};

class CompleteFileNameTest : public testing::TestWithParam<CompletionCase> {};

// The expected string is wrapped in std::filesystem::path, so the comparison is between paths and
// not between raw strings.
TEST_P(CompleteFileNameTest, AddsTheExtensionOnlyWhenTheNameLacksIt) {
    EXPECT_EQ(CompleteFileName(GetParam().chosen, GetParam().extension),
              std::filesystem::path(GetParam().expected));
}

// For example, "/cfg/setup.TMC" with ".tmc" keeps its name because the match ignores case, while
// "/cfg/setup.tm" has no match and becomes "/cfg/setup.tm.tmc".
INSTANTIATE_TEST_SUITE_P(
    Names, CompleteFileNameTest,
    testing::Values(CompletionCase{"/cfg/setup", u".tmc", "/cfg/setup.tmc"},
                    CompletionCase{"/cfg/setup", u".koralin", "/cfg/setup.koralin"},
                    CompletionCase{"/cfg/setup.TMC", u".tmc", "/cfg/setup.TMC"},
                    CompletionCase{"/cfg/setup.Koralin", u".koralin", "/cfg/setup.Koralin"},
                    CompletionCase{"/cfg/notes.txt", u".tmc", "/cfg/notes.txt.tmc"},
                    CompletionCase{"/cfg/setup.tm", u".tmc", "/cfg/setup.tm.tmc"},
                    CompletionCase{"/site.v2/setup.tmc", u".tmc", "/site.v2/setup.tmc"},
                    CompletionCase{"/site.tmc/setup", u".tmc", "/site.tmc/setup.tmc"},
                    CompletionCase{"/cfg/points", u".iqc", "/cfg/points.iqc"},
                    CompletionCase{"/cfg/points.IQC", u".iqc", "/cfg/points.IQC"},
                    CompletionCase{"/cfg/block.tmc", u".koralin", "/cfg/block.tmc.koralin"},
                    // Bytes that are no UTF-8 text are kept as they are, never converted.
                    CompletionCase{"/cfg/bad\xffname", u".tmc", "/cfg/bad\xffname.tmc"},
                    CompletionCase{"/cfg/bad\xff.TMC", u".tmc", "/cfg/bad\xff.TMC"}));

}  // namespace
}  // namespace vemo
