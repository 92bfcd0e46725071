#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vemo {

// "PFZJ": opens the signed parameter block and the IQ calibration block, so a block of either
// kind read from anywhere can be told from noise.
inline constexpr std::array<std::uint8_t, 4> kBlockSignature = {0x50, 0x46, 0x5A, 0x4A};

bool HasBlockSignature(std::span<const std::uint8_t> block);

}  // namespace vemo
