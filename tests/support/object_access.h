#pragma once

#include <cstdint>
#include <optional>

#include "link/command_codes.h"
#include "sim/sim_device.h"

namespace vemo::test {

// Logged ObjectAccess requests read by meaning rather than by payload bytes. An open names its
// object as a little-endian id after the sub-command.
inline std::optional<std::uint16_t> OpenedObject(const LoggedRequest& request,
                                                 std::uint8_t openSubCommand) {
    const auto& payload = request.payload;
    if (request.command != command::ObjectAccess || payload.size() != 3 ||
        payload[0] != openSubCommand) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(payload[1] | payload[2] << 8);
}

inline std::optional<std::uint16_t> OpenedForWriting(const LoggedRequest& request) {
    return OpenedObject(request, object_access::OpenForWriting);
}

inline std::optional<std::uint16_t> OpenedForReading(const LoggedRequest& request) {
    return OpenedObject(request, object_access::OpenForReading);
}

// A data write into the object opened last.
inline bool WritesObjectData(const LoggedRequest& request) {
    return request.command == command::ObjectAccess && !request.payload.empty() &&
           request.payload[0] == object_access::Write;
}

}  // namespace vemo::test
