#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/port_description.h"
#include "platform/serial_port.h"

namespace vemo {

// The machine's own serial ports as this platform reaches them: Qt Serial Port on Linux, the
// Win32 serial port on Windows, where a port's number is its COM number. A program makes one
// for its run, before it opens any port.
class SystemSerial {
public:
    SystemSerial();
    ~SystemSerial();
    SystemSerial(const SystemSerial&) = delete;
    SystemSerial& operator=(const SystemSerial&) = delete;

    SerialPort& Port();
    // The ports a scan walks. `preferred` (ports the user named, a simulated device's line) are
    // tried first; on Windows, where the numbers are the COM numbers, they are the only ones.
    std::unique_ptr<PortCatalogue> Catalogue(std::vector<std::string> preferred) const;
    // What the system says about each of its serial ports.
    std::vector<PortDescription> Descriptions() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace vemo
