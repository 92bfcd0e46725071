#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace vemo {

// How an attempt to open a port ended: opened, or the reason it did not.
enum class PortOpenResult {
    Opened,
    DoesNotExist,
    // Another program has it open or has locked it.
    Busy,
    // The port is there, but this user may not read and write it.
    PermissionDenied,
    // Something by that name exists but takes no serial settings: a plain file, or a device
    // server that would not set the line.
    NotASerialDevice,
    // The system refused it for a reason none of the above names, or the port opened but
    // would not take 115200 8N1.
    OtherFailure,
    // A network port's name that holds no HOST:PORT address.
    BadAddress,
    // A network port's host name that does not resolve.
    HostNotFound,
    // Nothing accepted the connection to a network port.
    Unreachable,
};

// One serial line to the device, opened for exclusive use at 115200 baud, 8 data bits, no
// parity, one stop bit. A read or write that finds the port gone (a USB adapter pulled, the
// far end of a pseudo-terminal closed) closes it, so IsOpen() tells the link at once instead
// of after a time-out spent reading nothing.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens the named port (a device path here, "\\.\COM<n>" on Windows). Closes any port that
    // was open first. Anything but Opened leaves the port closed and says why.
    virtual PortOpenResult Open(const std::string& name) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;

    // Reads one byte. Returns it when one arrives within about 2 ms; returns nothing after that
    // wait, or at once when the port is not open or the read fails (the port is then closed).
    // The link's parser relies on the short wait to look at its clock often.
    virtual std::optional<std::uint8_t> ReadByte() = 0;

    // Throws away the bytes that have arrived and not been read, without waiting for more.
    // Nothing when the port is not open.
    virtual void DiscardPending() = 0;

    // Writes all bytes in one call. Returns false when the port is not open or the write failed
    // (the port is then closed); how many bytes left the port is then unknown.
    virtual bool Write(std::span<const std::uint8_t> bytes) = 0;
};

// Maps the scan's port numbers 0-255 onto ports of this machine.
class PortCatalogue {
public:
    virtual ~PortCatalogue() = default;
    // Looks at the machine's ports again; called once at the start of every scan, so a USB
    // adapter plugged in meanwhile is found.
    virtual void Refresh() = 0;
    // The name to open for a port number, or nothing when that number has no port.
    virtual std::optional<std::string> PortName(std::uint8_t number) const = 0;
};

}  // namespace vemo
