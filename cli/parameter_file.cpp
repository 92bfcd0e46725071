/*
 * Maps between configuration files and ParameterValues. The model comes from a file's extension,
 * found by trying each known model's. A read hands the loaded block to ParseParameterBlock for the
 * model already in `values`, and a write gives SaveConfiguration a builder that makes the block
 * only when asked. ParameterFileProblem turns each FileOutcome into a sentence for the user that
 * names the path as completed.
 */
#include "cli/parameter_file.h"

#include <array>

#include "link/device_model.h"
#include "params/parameter_block.h"
#include "storage/complete_file_name.h"
#include "storage/configuration_file.h"

namespace vemo {

namespace {

// The path has the model's extension when completing it with that extension leaves it unchanged;
// "a.tmc" completed with ".tmc" stays "a.tmc".
bool EndsWithExtensionOf(const std::filesystem::path& path, std::uint8_t model) {
    return CompleteFileName(path, ConfigurationExtension(model)) == path;
}

}  // namespace

std::optional<std::uint8_t> ModelOfFileName(const std::filesystem::path& path) {
    // The first known model whose extension the path already has is the answer; a name with no
    // known extension gives nullopt.
    for (const DeviceModelProfile& profile : KnownModels()) {
        if (EndsWithExtensionOf(path, profile.code)) {
            return profile.code;
        }
    }
    return std::nullopt;
}

// Returns true whatever the path, so SaveConfiguration may replace the file the command line
// named.
bool ReplaceNamedFile(const std::filesystem::path& /*existing*/) {
    return true;
}

FileResult ReadParameterFile(const std::filesystem::path& path, ParameterValues& values) {
    // `values.model` must already be set, since it picks both the file's model and the block
    // layout the parser decodes into set and image.
    return LoadConfiguration(path, values.model, [&values](std::span<const std::uint8_t> block) {
        return ParseParameterBlock(values.model, block, values.set, values.image);
    });
}

std::vector<std::uint8_t> BuildBlockOf(ParameterValues& values) {
    // A zero-filled buffer of the largest block size; BuildParameterBlock reports how much of it
    // the block used, and a failed build becomes an empty vector, which is how callers learn that
    // the block does not fit.
    std::array<std::uint8_t, kBlockCapacity> block{};
    std::size_t length = 0;
    if (!BuildParameterBlock(values.model, values.set, values.image, block, length)) {
        return {};
    }
    // Only the first `length` bytes are returned.
    return {block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length)};
}

FileResult WriteParameterFile(const std::filesystem::path& path, ParameterValues& values) {
    return SaveConfiguration(
        path, values.model, [&values] { return BuildBlockOf(values); }, ReplaceNamedFile);
}

std::string ParameterFileProblem(const FileResult& result, std::uint8_t model) {
    const std::string name = result.path.string();
    switch (result.outcome) {
        case FileOutcome::Saved:
        case FileOutcome::Loaded:
            return {};
        case FileOutcome::NotBuilt:
            return "the parameters do not fit in one block; shorten the texts";
        // Both outcomes leave an existing file untouched, so they share one message.
        case FileOutcome::NotReplaced:
        case FileOutcome::WriteError:
            return "cannot write " + name + "; it is left as it was";
        case FileOutcome::Unreadable:
            return "cannot read " + name;
        case FileOutcome::TooLong:
            return name + " is larger than any configuration file";
        case FileOutcome::WrongSignature:
            return name + " is no model " + ModelText(model) +
                   " configuration file: it lacks the PFZJ signature";
        // NotWhole falls through to the message after the switch, which also answers any outcome
        // the cases do not list.
        case FileOutcome::NotWhole:
            break;
    }
    return name + " holds less than a whole model " + ModelText(model) + " parameter block";
}

}  // namespace vemo
