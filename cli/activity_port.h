#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/serial_port.h"

namespace vemo {

// Any SerialPort, telling how long the device has kept the tool waiting once that passes a
// second, so a long silence (the store of an image takes up to 50 s) shows as activity rather
// than as a hang. The link above sees the port unchanged.
class ActivityPort final : public SerialPort {
public:
    using WaitSink = std::function<void(Milliseconds waited)>;

    ActivityPort(SerialPort& port, Clock& clock, WaitSink sink);

    PortOpenResult Open(const std::string& name) override { return port_.Open(name); }
    bool IsOpen() const override { return port_.IsOpen(); }
    void Close() override { port_.Close(); }
    std::optional<std::uint8_t> ReadByte() override;
    void DiscardPending() override { port_.DiscardPending(); }
    bool Write(std::span<const std::uint8_t> bytes) override;

private:
    SerialPort& port_;
    Clock& clock_;
    WaitSink sink_;
    Milliseconds lastTraffic_{0};  // the last byte written or received
};

}  // namespace vemo
