#include "platform/file_sync.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace vemo {
namespace {

// The flush reports what the system did: a file there is flushed, a file not there is not.
TEST(FileSync, AFileIsFlushedAndAMissingOneIsAFailure) {
    test::TempFolder folder{"vemo-sync"};
    const std::filesystem::path file = folder.Path() / "setup.tmc";
    test::WriteText(file, "block");
    EXPECT_TRUE(SyncFileToDisk(file));
    EXPECT_FALSE(SyncFileToDisk(folder.Path() / "missing.tmc"));
}

}  // namespace
}  // namespace vemo
