#pragma once

#include <string>

namespace vemo {

// A version byte as users read it: 23 is "2.3".
std::string VersionText(int version);

}  // namespace vemo
