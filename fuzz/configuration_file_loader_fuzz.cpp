// Any file as a configuration file of either model (chosen by the first byte): the loader
// hands the parse the file's bytes exactly, only when they are a whole block within the
// buffer, and says Loaded only for a block the parse took; a model 0x78 block without its
// signature is refused by the parse, and everything else before the parse sees it.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "fuzz/fuzz_user.h"
#include "link/device_identity.h"
#include "params/parameter_block.h"
#include "storage/configuration_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vemo::test::TempFolder folder("vemo-fuzz");
    if (size == 0) {
        return 0;
    }
    const std::uint8_t model = data[0] & 1 ? vemo::kModel82 : vemo::kModel78;
    const std::vector<std::uint8_t> file(data + 1, data + size);
    std::filesystem::path name = "chosen";
    name += std::u16string(vemo::ConfigurationExtension(model));
    vemo::test::WriteFile(folder.Path() / name, file);

    std::optional<vemo::BlockOutcome> parsed;
    vemo::ParameterSet set;
    vemo::BlockImage image;
    const vemo::FileResult result = vemo::LoadConfiguration(
        folder.Path() / "chosen", model, [&](std::span<const std::uint8_t> block) {
            if (parsed || !std::equal(block.begin(), block.end(), file.begin(), file.end())) {
                std::abort();  // handed once, and exactly the file
            }
            parsed = vemo::ParseParameterBlock(model, block, set, image);
            return *parsed;
        });
    if (result.path != folder.Path() / name) {
        std::abort();
    }

    const bool fits = file.size() <= vemo::kConfigurationBufferSize;
    switch (result.outcome) {
        case vemo::FileOutcome::Loaded:
            if (!fits || parsed != vemo::BlockOutcome::Complete) {
                std::abort();
            }
            break;
        case vemo::FileOutcome::WrongSignature:
            if (parsed != vemo::BlockOutcome::BadSignature || model != vemo::kModel78) {
                std::abort();
            }
            break;
        case vemo::FileOutcome::TooLong:
            if (fits || parsed) {
                std::abort();
            }
            break;
        case vemo::FileOutcome::NotWhole:
            if (parsed || !fits ||
                vemo::ParseParameterBlock(model, file, set, image) !=
                    vemo::BlockOutcome::Truncated) {
                std::abort();  // a whole block that fits was refused
            }
            break;
        default:
            std::abort();
    }
    return 0;
}
