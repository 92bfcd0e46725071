#pragma once

#include <cstdint>

#include <vector>

#include "platform/port_description.h"
#include "platform/serial_port.h"

namespace vemo {

// SerialPort on the Win32 serial services: "\\.\COM<n>" opened for exclusive synchronous use,
// set to 115200 8N1 over the settings the driver reports, with read time-outs that make a read
// with nothing pending return after about 2 ms.
class Win32SerialPort final : public SerialPort {
public:
    Win32SerialPort() = default;
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    PortOpenResult Open(const std::string& name) override;
    bool IsOpen() const override;
    void Close() override;
    std::optional<std::uint8_t> ReadByte() override;
    void DiscardPending() override;
    bool Write(std::span<const std::uint8_t> bytes) override;

    // The system's handle of the open port, for tests that read its settings back.
    void* Handle() const { return handle_; }

private:
    void* handle_ = nullptr;
};

// Every COM number as the port of the same number: 0 maps to "\\.\COM0" (which never exists),
// 7 to "\\.\COM7".
class ComPortCatalogue final : public PortCatalogue {
public:
    void Refresh() override {}
    std::optional<std::string> PortName(std::uint8_t number) const override;
};

// The COM ports the system has now, by name as they are opened ("\\.\COM7"), in number order.
// The system says nothing more about them here.
std::vector<PortDescription> ComPortDescriptions();

}  // namespace vemo
