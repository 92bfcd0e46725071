#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vemo {

// What the system says about one of its serial ports: empty texts and no ids where it says
// nothing (a built-in port, a pseudo-terminal).
struct PortDescription {
    std::string name;  // as the port is opened
    std::string description;
    std::string manufacturer;
    std::string serialNumber;
    std::optional<std::uint16_t> vendorId;  // USB ids, for a USB adapter
    std::optional<std::uint16_t> productId;
};

}  // namespace vemo
