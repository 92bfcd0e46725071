#pragma once

#include <string_view>

namespace vemo {

// The tool's own version, "2.2", as the build defines it (the project's VERSION in CMake).
inline constexpr std::string_view kProductVersion = VEMO_PRODUCT_VERSION;

}  // namespace vemo
