#pragma once

#include <QSerialPort>

#include "platform/port_description.h"
#include "platform/serial_port.h"

namespace vemo {

// SerialPort on Qt Serial Port: real ports and pseudo-terminals alike, locked for exclusive
// use. Works without an event loop: reads wait with waitForReadyRead.
class QtSerialPort final : public SerialPort {
public:
    // Qt reports a port locked or held exclusively by another program and a device file this
    // user may not open alike, as a permission error. The file's own permissions for this user
    // tell them apart: PermissionDenied when the file is there and this user may not both read
    // and write it, Busy otherwise. So always Busy for root, and for a name that is no path to
    // a file here (a bare "ttyUSB0", which Qt looks for in /dev, or Windows' "\\.\COM<n>").
    PortOpenResult Open(const std::string& name) override;
    bool IsOpen() const override;
    void Close() override;
    std::optional<std::uint8_t> ReadByte() override;
    void DiscardPending() override;
    bool Write(std::span<const std::uint8_t> bytes) override;

private:
    QSerialPort port_;
};

// The machine's serial ports sorted by name, after the ports the user named and the built-in
// simulator's pseudo-terminal, which come first in the order given.
class SystemPortCatalogue final : public PortCatalogue {
public:
    explicit SystemPortCatalogue(std::vector<std::string> preferredPorts);
    void Refresh() override;
    std::optional<std::string> PortName(std::uint8_t number) const override;

private:
    std::vector<std::string> preferred_;
    std::vector<std::string> ports_;
};

// The machine's serial ports, with what the system says about each.
std::vector<PortDescription> SystemPortDescriptions();

}  // namespace vemo
