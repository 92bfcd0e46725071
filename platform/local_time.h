#pragma once

#include <ctime>

namespace vemo {

// The calendar time of `when` in the machine's time zone.
std::tm LocalTime(std::time_t when);

}  // namespace vemo
