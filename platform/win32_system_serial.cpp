/*
 * Provides SystemSerial on Windows. Its hidden Parts hold one Win32SerialPort, which Port hands
 * out by reference for as long as the object lives. Catalogue uses the preferred names when any
 * are given and otherwise maps each number straight to its COM port. Descriptions lists the COM
 * ports that are present.
 */
#include "platform/named_port_catalogue.h"
#include "platform/system_serial.h"
#include "platform/win32_serial_port.h"

namespace vemo {

struct SystemSerial::Parts {
    Win32SerialPort port;
};

SystemSerial::SystemSerial() : parts_(std::make_unique<Parts>()) {}

SystemSerial::~SystemSerial() = default;

SerialPort& SystemSerial::Port() {
    return parts_->port;
}

std::unique_ptr<PortCatalogue> SystemSerial::Catalogue(std::vector<std::string> preferred) const {
    if (!preferred.empty()) {
        return std::make_unique<NamedPortCatalogue>(std::move(preferred));
    }
    return std::make_unique<ComPortCatalogue>();
}

std::vector<PortDescription> SystemSerial::Descriptions() const {
    return ComPortDescriptions();
}

}  // namespace vemo
