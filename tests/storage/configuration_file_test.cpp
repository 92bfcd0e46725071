/*
 * Tests saving and loading configuration files for both models. A save completes the chosen name
 * with the model's extension, asks the replace question only for a file found through the added
 * extension, then calls the build callback and writes its bytes. A load completes the name the
 * same way and refuses a file that holds no whole block before the parse sees it. RecordingPanel
 * plays the panel's side, counting builds and keeping every block handed to the parse, and
 * ReplaceAnswer answers the question and records each path asked about. Separate tests cover
 * failed writes, symbolic links, names of 255 bytes, and model 78's parse refusing a wrong
 * signature.
 */
#include "storage/configuration_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#if defined(__unix__)
#include <sys/resource.h>
#endif

#include "params/parameter_block.h"
#include "params/parameter_exchange.h"
#include "sim/sim_parameters.h"
#include "storage/complete_file_name.h"
#include "support/bytes.h"
#include "support/recording_user.h"
#include "support/sim_line.h"
#include "support/temp_folder.h"

namespace vemo {
namespace {

using test::Bytes;

// The panel's side of a file: the block built from its values, and a parse that records what
// it was handed.
class RecordingPanel {
public:
    // set starts at the model's factory values, so a save made without changes writes the factory
    // block, and a reload after clearing set can be checked against FactoryParameters.
    explicit RecordingPanel(std::uint8_t model) : model_(model), set(FactoryParameters(model)) {}

    // Returns a callback instead of building at once, so a test can see whether the save ever
    // built; each call counts in builds and keeps the bytes in built for comparison with the file.
    std::function<Bytes()> Build() {
        return [this] {
            ++builds;
            Bytes block(kBlockCapacity);
            // The block is sized to the full capacity, then cut to the length the build reports,
            // so built holds exactly the bytes to be written.
            std::size_t length = 0;
            BuildParameterBlock(model_, set, image, block, length);
            block.resize(length);
            built = block;
            return block;
        };
    }
    std::function<BlockOutcome(std::span<const std::uint8_t>)> Parse() {
        // Each block is recorded before it is parsed, so a test can tell whether a refused file
        // ever reached the parse (parsed stays empty) and compare the exact bytes; the parse
        // writes into set and image.
        return [this](std::span<const std::uint8_t> block) {
            parsed.emplace_back(block.begin(), block.end());
            return ParseParameterBlock(model_, block, set, image);
        };
    }

    std::uint8_t model_;
    ParameterSet set;
    BlockImage image;
    int builds = 0;
    Bytes built;
    std::vector<Bytes> parsed;
};

// Answers the replace question with `yes` and remembers which files it was asked about.
struct ReplaceAnswer {
    ReplaceQuestion Lend() {
        // The callback holds this, so the ReplaceAnswer must outlive every save that uses it; each
        // question appends the path, then answers with yes.
        return [this](const std::filesystem::path& existing) {
            asked.push_back(existing);
            return yes;
        };
    }
    bool yes = true;
    std::vector<std::filesystem::path> asked;
};

class ConfigurationModelTest : public testing::TestWithParam<std::uint8_t> {
protected:
    std::uint8_t Model() const { return GetParam(); }
    std::filesystem::path Extension() const { return ConfigurationExtension(Model()); }
    // A dot in a folder name plays no part in completing a name.
    std::filesystem::path Folder() const { return rig.Path() / "site.v2"; }
    // The path a save or load is expected to use when the bare name is typed into Folder.
    std::filesystem::path Completed(const std::string& name) const {
        return CompleteFileName(Folder() / name, ConfigurationExtension(Model()));
    }

    FileResult Save(const std::filesystem::path& chosen) {
        return SaveConfiguration(chosen, Model(), panel.Build(), replace.Lend());
    }
    FileResult Load(const std::filesystem::path& chosen) {
        return LoadConfiguration(chosen, Model(), panel.Parse());
    }

    test::TempFolder rig{"vemo-storage"};
    RecordingPanel panel{GetParam()};
    ReplaceAnswer replace;
};

TEST_P(ConfigurationModelTest, SaveThenLoadHandsTheParseExactlyTheBuiltBytes) {
    const std::filesystem::path file = Folder() / ("setup" + Extension().string());
    std::filesystem::create_directories(Folder());
    // Saving under the bare name reports the completed path, and the folder must exist beforehand,
    // as created above.
    EXPECT_EQ(Save(Folder() / "setup"), (FileResult{FileOutcome::Saved, file}));
    ASSERT_EQ(panel.builds, 1);
    EXPECT_EQ(test::ReadFile(file), panel.built) << "the block and nothing else";
    // The folder holds only the saved file, so no temporary file remains.
    EXPECT_EQ(test::Listing(Folder()), std::vector{file.filename()});

    // With set cleared, factory values seen after the loads can only have come from the file.
    panel.set = ParameterSet{};
    EXPECT_EQ(Load(Folder() / "setup"), (FileResult{FileOutcome::Loaded, file}));
    // The bare name and the full name both reach the same file; each load reaches the parse, hence
    // two recorded blocks.
    EXPECT_EQ(Load(file), (FileResult{FileOutcome::Loaded, file}));
    ASSERT_EQ(panel.parsed.size(), 2u);
    EXPECT_EQ(panel.parsed[0], panel.built);
    EXPECT_EQ(panel.set, FactoryParameters(Model()));
    // No file existed beforehand, so no question was asked.
    EXPECT_TRUE(replace.asked.empty());
}

// The extension is added unless the name ends with it in any letter case; a name with another
// extension gains this one.
TEST_P(ConfigurationModelTest, TheResultNamesTheFileAsCompleted) {
    std::filesystem::create_directories(Folder());
    // The extension in capital letters, such as ".TMC" for ".tmc"; a name ending this way keeps
    // its name.
    std::string upper = Extension().string();
    std::ranges::transform(upper, upper.begin(), [](char c) { return std::toupper(c); });
    const std::vector<std::pair<std::string, std::string>> names = {
        {"setup", "setup" + Extension().string()},
        {"setup" + upper, "setup" + upper},
        {"notes.txt", "notes.txt" + Extension().string()},
    };
    for (const auto& [typed, written] : names) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(Save(Folder() / typed), (FileResult{FileOutcome::Saved, Folder() / written}));
        EXPECT_TRUE(std::filesystem::exists(Folder() / written));
    }
}

TEST_P(ConfigurationModelTest, SavingOverAFileNamedAsItIsReplacesItWithoutAQuestion) {
    const std::filesystem::path file = Completed("setup");
    // The old file of 5000 bytes is longer than any block, so reading back exactly built shows
    // that the file was replaced whole and not written over in place.
    test::WriteFile(file, Bytes(5000, 0xEE));
    EXPECT_EQ(Save(file).outcome, FileOutcome::Saved);
    EXPECT_EQ(test::ReadFile(file), panel.built);
    EXPECT_EQ(test::Listing(Folder()), std::vector{file.filename()});
    EXPECT_TRUE(replace.asked.empty());
}

// Whoever named "setup" never saw setup.tmc: that file is replaced only when the question
// says so.
TEST_P(ConfigurationModelTest, AFileFoundOnlyByTheAddedExtensionIsReplacedOnlyWhenAllowed) {
    const std::filesystem::path file = Completed("setup");
    const Bytes old(5000, 0xEE);
    test::WriteFile(file, old);

    replace.yes = false;
    // Answering no leaves the old bytes and builds nothing: the question comes before the build.
    EXPECT_EQ(Save(Folder() / "setup"), (FileResult{FileOutcome::NotReplaced, file}));
    EXPECT_EQ(replace.asked, std::vector{file});
    EXPECT_EQ(test::ReadFile(file), old);
    EXPECT_EQ(panel.builds, 0);

    replace.yes = true;
    EXPECT_EQ(Save(Folder() / "setup"), (FileResult{FileOutcome::Saved, file}));
    EXPECT_EQ(test::ReadFile(file), panel.built);
    // The second save asks again, so two questions are recorded.
    EXPECT_EQ(replace.asked.size(), 2u);
}

// A file the parse cannot take whole is refused before the parse sees it.
struct RefusedLoad {
    const char* name;
    std::function<Bytes(const Bytes& block)> content;  // nothing written when it gives {}
    FileOutcome outcome;
};

TEST_P(ConfigurationModelTest, FilesThatHoldNoWholeBlockAreRefused) {
    std::filesystem::create_directories(Folder());
    // Builds once to get a valid block from which each refused case is derived.
    panel.Build()();
    const Bytes block = panel.built;
    const std::vector<RefusedLoad> cases = {
        {"missing", [](const Bytes&) { return Bytes{}; }, FileOutcome::Unreadable},
        {"one byte short", [](const Bytes& b) { return Bytes(b.begin(), b.end() - 1); },
         FileOutcome::NotWhole},
        {"beyond the buffer",
         [](const Bytes& b) { return test::Concat(b, Bytes(kConfigurationBufferSize, 0)); },
         FileOutcome::TooLong},
    };
    // For "missing" the content is empty and no file is written; one byte short gives NotWhole;
    // the block followed by a full buffer of zeros exceeds kConfigurationBufferSize and gives
    // TooLong.
    for (const RefusedLoad& refused : cases) {
        SCOPED_TRACE(refused.name);
        const std::filesystem::path file = Completed(refused.name);
        const Bytes content = refused.content(block);
        if (!content.empty()) {
            test::WriteFile(file, content);
        }
        // Comparing set with its earlier value shows that a refused load changes nothing in the
        // panel.
        const ParameterSet before = panel.set;
        EXPECT_EQ(Load(Folder() / refused.name), (FileResult{refused.outcome, file}));
        EXPECT_TRUE(panel.parsed.empty());
        EXPECT_EQ(panel.set, before);
    }
    // A folder by the name is no file.
    std::filesystem::create_directories(Completed("folder"));
    EXPECT_EQ(Load(Folder() / "folder").outcome, FileOutcome::Unreadable);
}

TEST_P(ConfigurationModelTest, AWholeBlockFillingTheBufferLoads) {
    panel.Build()();
    // Padding with 0x5A up to exactly kConfigurationBufferSize: a file that fills the buffer still
    // loads, and the parse is handed every byte, padding included.
    const Bytes padded =
        test::Concat(panel.built, Bytes(kConfigurationBufferSize - panel.built.size(), 0x5A));
    test::WriteFile(Completed("full"), padded);
    EXPECT_EQ(Load(Completed("full")).outcome, FileOutcome::Loaded);
    ASSERT_EQ(panel.parsed.size(), 1u);
    EXPECT_EQ(panel.parsed[0], padded);
}

TEST_P(ConfigurationModelTest, AFileThatCannotBeCreatedIsAWriteError) {
    // A folder at the completed path cannot be written as a file, and the second save names a
    // missing folder; neither calls the build.
    std::filesystem::create_directories(Completed("setup"));
    EXPECT_EQ(Save(Folder() / "setup"), (FileResult{FileOutcome::WriteError, Completed("setup")}));
    EXPECT_EQ(Save(rig.Path() / "no such folder" / "setup").outcome, FileOutcome::WriteError);
    EXPECT_EQ(panel.builds, 0) << "nothing is built for a file that cannot be written";
}

INSTANTIATE_TEST_SUITE_P(Models, ConfigurationModelTest, testing::Values(kModel82, kModel78),
                         [](const auto& info) {
                             // Names each instance after its model so the test output reads
                             // Model82 or Model78.
                             return info.param == kModel82 ? "Model82" : "Model78";
                         });

TEST(ConfigurationSave, AFailedWriteLeavesTheOldFileAsItWas) {
    test::TempFolder rig{"vemo-storage"};
    RecordingPanel panel(kModel78);
    ReplaceAnswer replace;
    const std::filesystem::path file = rig.Path() / "setup.tmc";
    const Bytes old(20, 0x11);
    test::WriteFile(file, old);

    // A block the panel could not build is not written at all.
    EXPECT_EQ(SaveConfiguration(
                  file, kModel78, [] { return Bytes{}; }, replace.Lend()),
              (FileResult{FileOutcome::NotBuilt, file}));
    // A build that returns no bytes gives NotBuilt, and the old 20 bytes stay.
    EXPECT_EQ(test::ReadFile(file), old);

#if defined(__unix__)
    // The disk fills up half-way: the system refuses bytes beyond a few.
    std::signal(SIGXFSZ, SIG_IGN);
    // The soft file-size limit drops to 8 bytes while the hard limit stays; SIGXFSZ is ignored
    // above, so an oversized write fails with an error instead of ending the process.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{8, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const FileResult result = SaveConfiguration(file, kModel78, panel.Build(), replace.Lend());
    // Restored straight after the save so that later writes in the process are not cut off.
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(result.outcome, FileOutcome::WriteError);
    // The block is longer than 8 bytes, so the limit did stop the write part-way.
    EXPECT_GT(panel.built.size(), 8u);
    EXPECT_EQ(test::ReadFile(file), old);
#endif
    EXPECT_EQ(test::Listing(rig.Path()), std::vector<std::filesystem::path>{"setup.tmc"})
        << "no temporary file is left behind";
}

#if defined(__unix__)
// A symbolic link stays a link: the file it leads to, through any chain of relative and
// absolute links, gets the new block, and no temporary file is left in either folder.
TEST(ConfigurationSave, ThroughSymbolicLinksTheFileTheyNameIsReplaced) {
    namespace fs = std::filesystem;
    test::TempFolder rig{"vemo-storage"};
    RecordingPanel panel(kModel78);
    ReplaceAnswer replace;
    // The chain is site/setup.tmc to ../real/current.tmc (relative), then to setup.tmc beside it,
    // which is the real file.
    const fs::path real = rig.Path() / "real" / "setup.tmc";
    const fs::path hop = rig.Path() / "real" / "current.tmc";
    const fs::path link = rig.Path() / "site" / "setup.tmc";
    test::WriteFile(real, Bytes(20, 0x11));
    fs::create_symlink("setup.tmc", hop);
    fs::create_directories(link.parent_path());
    fs::create_symlink("../real/current.tmc", link);

    EXPECT_EQ(SaveConfiguration(link, kModel78, panel.Build(), replace.Lend()),
              (FileResult{FileOutcome::Saved, link}));
    // Both links remain links, and only the file at the end of the chain holds the new block.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(hop));
    EXPECT_EQ(test::ReadFile(real), panel.built);
    EXPECT_EQ(test::Listing(link.parent_path()), std::vector<fs::path>{"setup.tmc"});
    EXPECT_EQ(test::Listing(real.parent_path()),
              (std::vector<fs::path>{"current.tmc", "setup.tmc"}));

    // A link to a file not there yet creates that file; a loop of links is no file at all.
    const fs::path dangling = rig.Path() / "site" / "new.tmc";
    // An absolute link to a file that does not exist yet; the save creates that file and keeps the
    // link.
    fs::create_symlink(fs::absolute(rig.Path() / "real" / "new.tmc"), dangling);
    EXPECT_EQ(SaveConfiguration(dangling, kModel78, panel.Build(), replace.Lend()).outcome,
              FileOutcome::Saved);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(test::ReadFile(rig.Path() / "real" / "new.tmc"), panel.built);
    const fs::path loop = rig.Path() / "site" / "loop.tmc";
    // A link that names itself never resolves, so the save reports WriteError and the link is left
    // as it was.
    fs::create_symlink("loop.tmc", loop);
    EXPECT_EQ(SaveConfiguration(loop, kModel78, panel.Build(), replace.Lend()).outcome,
              FileOutcome::WriteError);
    EXPECT_TRUE(fs::is_symlink(loop));
}
#endif

// The temporary file's name does not grow with the file's: a name at the usual limit of 255
// bytes saves, typed whole or completed up to it.
TEST(ConfigurationSave, ANameOfTheLongestLengthSaves) {
    test::TempFolder rig{"vemo-storage"};
    RecordingPanel panel(kModel78);
    ReplaceAnswer replace;
    // Typed as 250 and 251 bytes, completed to 254 and 255; typed whole as 255.
    const std::vector<std::string> names = {std::string(250, 'a'), std::string(251, 'b'),
                                            std::string(251, 'c') + ".tmc"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const FileResult result =
            SaveConfiguration(rig.Path() / name, kModel78, panel.Build(), replace.Lend());
        EXPECT_EQ(result.outcome, FileOutcome::Saved);
        EXPECT_EQ(test::ReadFile(result.path), panel.built);
    }
    // Three saves leave three files and nothing else.
    EXPECT_EQ(test::Listing(rig.Path()).size(), 3u) << "no temporary file is left behind";
}

TEST(ConfigurationLoad78, AFileWithoutTheSignatureIsRefusedByTheParseInItsOwnWords) {
    test::TempFolder rig{"vemo-storage"};
    test::RecordingBeeper beeper;
    test::RecordingStatusSink status;
    test::SimLine line(SimIdentity{kModel78, 23, 0, 3});
    ParameterExchange exchange(line.xmit, beeper, status);
    ParameterSet set = FactoryParameters(kModel78);
    BlockImage image;
    Bytes block = FactoryBlock(kModel78);
    // Changing byte 3 of the factory block makes model 78's parse refuse the file as a wrong
    // signature.
    block[3] = 'K';
    const std::filesystem::path file = rig.Path() / "other.tmc";
    test::WriteFile(file, block);

    // The parse is the exchange's own, so the refusal comes with its beep of 880 Hz for 1000 ms
    // and its status message for 10000 ms, while set keeps its factory values.
    EXPECT_EQ(LoadConfiguration(rig.Path() / "other", kModel78,
                                [&](std::span<const std::uint8_t> bytes) {
                                    return exchange.ParseBlock(bytes, set, image);
                                }),
              (FileResult{FileOutcome::WrongSignature, file}));
    EXPECT_EQ(set, FactoryParameters(kModel78));
    EXPECT_EQ(beeper.sounds,
              (std::vector<test::RecordingBeeper::Sound>{{880, Milliseconds(1000)}}));
    EXPECT_EQ(status.messages, (std::vector<test::RecordingStatusSink::Message>{
                                   {u"Configuration Error", Milliseconds(10000), false}}));
    // Refusing the file sends nothing to the device.
    EXPECT_TRUE(line.Sent().empty());
}

}  // namespace
}  // namespace vemo
