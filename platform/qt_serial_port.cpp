#include "platform/qt_serial_port.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

namespace vemo {

namespace {
// A read with nothing pending returns after this long; the link's time-outs count on it.
constexpr int kReadWaitMs = 2;

PortOpenResult OpenFailure(const QString& name, QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::DeviceNotFoundError:
            return PortOpenResult::DoesNotExist;
        case QSerialPort::PermissionError: {
            const QFileInfo file(name);
            const bool forbidden = file.exists() && !(file.isReadable() && file.isWritable());
            return forbidden ? PortOpenResult::PermissionDenied : PortOpenResult::Busy;
        }
        case QSerialPort::UnsupportedOperationError:
            // The file opened but refused the terminal requests every serial line takes.
            return PortOpenResult::NotASerialDevice;
        default:
            return PortOpenResult::OtherFailure;
    }
}

}  // namespace

PortOpenResult QtSerialPort::Open(const std::string& name) {
    Close();
    const QString portName = QString::fromStdString(name);
    port_.setPortName(portName);
    port_.clearError();
    if (!port_.open(QIODevice::ReadWrite)) {
        return OpenFailure(portName, port_.error());
    }
    const bool configured =
        port_.setBaudRate(QSerialPort::Baud115200) && port_.setDataBits(QSerialPort::Data8) &&
        port_.setParity(QSerialPort::NoParity) && port_.setStopBits(QSerialPort::OneStop);
    if (!configured) {
        port_.close();
        return PortOpenResult::OtherFailure;
    }
    return PortOpenResult::Opened;
}

bool QtSerialPort::IsOpen() const {
    return port_.isOpen();
}

void QtSerialPort::Close() {
    if (port_.isOpen()) {
        port_.close();
    }
}

std::optional<std::uint8_t> QtSerialPort::ReadByte() {
    if (!port_.isOpen()) {
        return std::nullopt;
    }
    char byte = 0;
    const bool arrived = port_.bytesAvailable() > 0 || port_.waitForReadyRead(kReadWaitMs);
    if (!arrived || port_.read(&byte, 1) != 1) {
        // A gone port makes every wait return at once with an error; a time-out is a quiet line.
        const QSerialPort::SerialPortError error = port_.error();
        if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError) {
            port_.close();
        }
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(byte);
}

void QtSerialPort::DiscardPending() {
    if (port_.isOpen()) {
        // Both what Qt has buffered and what the driver holds.
        port_.clear(QSerialPort::Input);
    }
}

bool QtSerialPort::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    bool written = port_.write(reinterpret_cast<const char*>(bytes.data()), size) == size;
    // Synchronous: the request is on the line before the reply's time-out starts counting.
    while (written && port_.bytesToWrite() > 0) {
        written = port_.waitForBytesWritten(1000);
    }
    if (!written) {
        // A line that takes no bytes for a second carries no reply either: the link finds the
        // device again from a closed port.
        port_.close();
    }
    return written;
}

std::vector<PortDescription> SystemPortDescriptions() {
    std::vector<PortDescription> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortDescription port;
        port.name = info.systemLocation().toStdString();
        port.description = info.description().toStdString();
        port.manufacturer = info.manufacturer().toStdString();
        port.serialNumber = info.serialNumber().toStdString();
        if (info.hasVendorIdentifier()) {
            port.vendorId = info.vendorIdentifier();
        }
        if (info.hasProductIdentifier()) {
            port.productId = info.productIdentifier();
        }
        ports.push_back(std::move(port));
    }
    return ports;
}

SystemPortCatalogue::SystemPortCatalogue(std::vector<std::string> preferredPorts)
    : preferred_(std::move(preferredPorts)) {}

void SystemPortCatalogue::Refresh() {
    std::vector<std::string> system;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        system.push_back(info.systemLocation().toStdString());
    }
    std::sort(system.begin(), system.end());
    ports_ = preferred_;
    for (const std::string& name : system) {
        if (std::find(ports_.begin(), ports_.end(), name) == ports_.end()) {
            ports_.push_back(name);
        }
    }
}

std::optional<std::string> SystemPortCatalogue::PortName(std::uint8_t number) const {
    if (number >= ports_.size()) {
        return std::nullopt;
    }
    return ports_[number];
}

}  // namespace vemo
