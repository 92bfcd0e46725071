#pragma once

#include "link/network_port.h"
#include "platform/serial_port.h"

namespace vemo {

// The one port the link talks through, whatever the name: "socket://" and "rfc2217://" names
// open a network port, every other name the machine's serial port.
class PortByName final : public SerialPort {
public:
    PortByName(SerialPort& serial, SerialPort& network) : serial_(serial), network_(network) {}

    PortOpenResult Open(const std::string& name) override {
        active_->Close();
        active_ = IsNetworkPortName(name) ? &network_ : &serial_;
        return active_->Open(name);
    }
    bool IsOpen() const override { return active_->IsOpen(); }
    void Close() override { active_->Close(); }
    std::optional<std::uint8_t> ReadByte() override { return active_->ReadByte(); }
    void DiscardPending() override { active_->DiscardPending(); }
    bool Write(std::span<const std::uint8_t> bytes) override { return active_->Write(bytes); }

private:
    SerialPort& serial_;
    SerialPort& network_;
    SerialPort* active_ = &serial_;
};

}  // namespace vemo
