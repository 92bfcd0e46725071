/*
 * Chooses the codec by the model's block layout. The Signed layout decodes and encodes the
 * ParameterSet directly, while any other layout goes through the BlockImage with the 0x82 codec.
 * Passing the image both ways keeps the fields the set lacks across a read and a write, and
 * building always corrects the set first, whichever the layout.
 */
#include "params/parameter_block.h"

#include "link/device_model.h"
#include "params/block_0x78.h"
#include "params/block_0x82.h"
#include "params/block_corrections.h"

namespace vemo {

BlockOutcome ParseParameterBlock(std::uint8_t modelCode, std::span<const std::uint8_t> block,
                                 ParameterSet& set, BlockImage& image) {
    if (ProfileOf(modelCode).blockLayout == BlockLayout::Signed) {
        return ParseBlock78(block, set);
    }
    const BlockOutcome outcome = ParseBlock82(block, image);
    CopyImageToSet(image, set);
    return outcome;
}

bool BuildParameterBlock(std::uint8_t modelCode, ParameterSet& set, BlockImage& image,
                         std::span<std::uint8_t> block, std::size_t& length) {
    CorrectParameters(set);
    if (ProfileOf(modelCode).blockLayout == BlockLayout::Signed) {
        return BuildBlock78(set, block, length);
    }
    CopySetToImage(set, image);
    return BuildBlock82(image, block, length);
}

}  // namespace vemo
