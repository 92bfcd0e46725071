/*
 * Tells whether a block begins with the signature bytes; a block shorter than the signature never
 * does.
 */
#include "params/block_signature.h"

#include <algorithm>

namespace vemo {

bool HasBlockSignature(std::span<const std::uint8_t> block) {
    return block.size() >= kBlockSignature.size() &&
           std::equal(kBlockSignature.begin(), kBlockSignature.end(), block.begin());
}

}  // namespace vemo
