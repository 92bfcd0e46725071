#pragma once

#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace vemo {

// One port of a scan: how opening it went, and whether a device of ours then identified
// itself on it.
struct PortProbe {
    std::string name;
    PortOpenResult opening = PortOpenResult::DoesNotExist;
    bool found = false;

    friend bool operator==(const PortProbe&, const PortProbe&) = default;
};

// A scan for the device: every port it tried, in the order tried; when the device was found,
// the last of them is its port. Numbers without a port are not tried.
struct PortScan {
    std::vector<PortProbe> tried;

    explicit operator bool() const { return !tried.empty() && tried.back().found; }
};

}  // namespace vemo
