#include "cli/activity_port.h"

namespace vemo {

namespace {
// Replies come within a few hundred milliseconds; only waits longer than this are shown.
constexpr Milliseconds kShownAfter{1000};
}  // namespace

ActivityPort::ActivityPort(SerialPort& port, Clock& clock, WaitSink sink)
    : port_(port), clock_(clock), sink_(std::move(sink)), lastTraffic_(clock.Now()) {}

std::optional<std::uint8_t> ActivityPort::ReadByte() {
    const std::optional<std::uint8_t> byte = port_.ReadByte();
    const Milliseconds now = clock_.Now();
    if (byte) {
        lastTraffic_ = now;
    } else if (port_.IsOpen() && now - lastTraffic_ >= kShownAfter) {
        sink_(now - lastTraffic_);
    }
    return byte;
}

bool ActivityPort::Write(std::span<const std::uint8_t> bytes) {
    lastTraffic_ = clock_.Now();
    return port_.Write(bytes);
}

}  // namespace vemo
