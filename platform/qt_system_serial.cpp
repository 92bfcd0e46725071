#include <QCoreApplication>

#include "platform/qt_serial_port.h"
#include "platform/system_serial.h"

namespace vemo {

struct SystemSerial::Parts {
    // Qt Serial Port wants an application object, even without an event loop. The window has
    // made its own already; the command line has none.
    int argc = 1;
    char name[5] = "vemo";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> application =
        QCoreApplication::instance() ? nullptr : std::make_unique<QCoreApplication>(argc, argv);
    QtSerialPort port;
};

SystemSerial::SystemSerial() : parts_(std::make_unique<Parts>()) {}

SystemSerial::~SystemSerial() = default;

SerialPort& SystemSerial::Port() {
    return parts_->port;
}

std::unique_ptr<PortCatalogue> SystemSerial::Catalogue(std::vector<std::string> preferred) const {
    return std::make_unique<SystemPortCatalogue>(std::move(preferred));
}

std::vector<PortDescription> SystemSerial::Descriptions() const {
    return SystemPortDescriptions();
}

}  // namespace vemo
