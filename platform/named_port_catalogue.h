#pragma once

#include <string>
#include <vector>

#include "platform/serial_port.h"

namespace vemo {

// Only the ports the user named, numbered in the order given: a port named on purpose is the
// one to use, and no other port of the machine is opened or written to.
class NamedPortCatalogue final : public PortCatalogue {
public:
    explicit NamedPortCatalogue(std::vector<std::string> names) : names_(std::move(names)) {}
    void Refresh() override {}
    std::optional<std::string> PortName(std::uint8_t number) const override {
        if (number >= names_.size()) {
            return std::nullopt;
        }
        return names_[number];
    }

private:
    std::vector<std::string> names_;
};

}  // namespace vemo
