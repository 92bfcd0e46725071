#pragma once

#include <cstddef>
#include <cstdint>

#include "link/device_model.h"

namespace vemo {

// What the device said of itself in its last accepted identification reply.
struct DeviceIdentity {
    std::uint8_t ModelCode = 0;
    std::uint8_t SoftwareVersion = 0;
    std::uint8_t HardwareVersion = 0;

    const DeviceModelProfile& Profile() const { return ProfileOf(ModelCode); }
};

// An identification reply: model code, software version, DeviceStatus, hardware version.
inline constexpr std::size_t kDeviceStatusByte = 2;
// DeviceStatus of a device whose parameters were changed at the device itself since the tool
// last read them.
inline constexpr std::uint8_t kStatusParametersChanged = 2;

}  // namespace vemo
