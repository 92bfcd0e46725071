#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "link/device_identity.h"
#include "link/frame_codec.h"
#include "link/port_scan.h"
#include "link/reply.h"
#include "platform/clock.h"
#include "platform/serial_port.h"

namespace vemo {

// What a status poll learned: the device's software version, 0 when the poll failed, and the
// whole identification reply when it came from a known model (the identity is unchanged
// otherwise).
struct PolledStatus {
    std::uint8_t softwareVersion = 0;
    std::vector<std::uint8_t> reply;
};

// The link to the device: one request frame out, one reply frame back, on the port found by
// the scan. Every call blocks until the reply is complete or its time-out has passed.
class CXmit {
public:
    static constexpr std::size_t kReplyCapacity = 4096;
    // A command line and a device path are sent from a 256-byte buffer with a zero byte.
    static constexpr std::size_t kMaxCommandLine = 255;
    static constexpr std::size_t kMaxRemotePath = 254;

    CXmit(SerialPort& port, PortCatalogue& catalogue, Clock& clock);

    // Sends one request and waits for its reply. Only NoValidReply raises LinkLost; a refusal
    // carries the refusal's payload. A payload too long for a frame is NotSent.
    Reply Transact(std::uint8_t command, std::span<const std::uint8_t> payload,
                   Milliseconds timeout);

    // Writes data into the firmware image area at a 24-bit address (bits 31-24 are not sent).
    Reply WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data);

    // The recurring requests. Each returns what Transact returned.
    //
    // ObjectAccess on the numbered object opened last: open, read, write, close.
    Reply OpenObjectForReading(std::uint16_t id);
    Reply OpenObjectForWriting(std::uint16_t id);
    // The payload is what the device sent, which may be fewer or more bytes than `count`.
    Reply ReadData(std::uint16_t count);
    Reply WriteData(std::span<const std::uint8_t> data);
    Reply CloseObject(Milliseconds wait);
    // Writes a whole object: open, the data in one request, close. Stops at the first request
    // the device does not accept and returns its reply: the close is what makes the device
    // take the new content, so an object whose data did not all go through is never closed
    // over the old one.
    Reply WriteObject(std::uint16_t id, std::span<const std::uint8_t> data);
    // Model 0x78: the parameters or the IQ table just written take effect.
    Reply WriteDone();
    // Model 0x82: a shell command line on the device. Texts keep the low 8 bits of each
    // character; a line over kMaxCommandLine characters is NotSent.
    Reply SendCommandLine(std::u16string_view text);
    // Model 0x82: opens a device file for writing; paths over kMaxRemotePath are NotSent.
    Reply OpenRemoteFile(std::u16string_view path);
    // Restarts the device with the code of its model.
    Reply Restart();

    // Walks the port numbers from the remembered one, wrapping at 256, and keeps the first
    // port whose device identifies itself with a known model and a non-zero software version.
    // When none did, no port is then open, and the scan says how each port it tried failed.
    PortScan FindDevice();

    // One step of the scan: opens the port of `number` and asks its device to identify itself.
    // Found, with the port left open, when it did; otherwise the port is closed. Nothing when
    // the catalogue has no port under that number. Remembers nothing, so listing every device
    // on the machine does not move the next scan's start. The catalogue is not refreshed here.
    std::optional<PortProbe> ProbePort(std::uint8_t number);

    // Asks the open port's device to identify itself again.
    PolledStatus PollStatus();

    void ClosePort() { port_.Close(); }
    bool IsPortOpen() const { return port_.IsOpen(); }
    std::uint8_t PortNumber() const { return portNumber_; }

    const DeviceIdentity& Identity() const { return identity_; }

    bool LinkLost() const { return linkLost_; }
    // Reads and clears LinkLost in one step, as the link watch does.
    bool TakeLinkLost();

private:
    bool ReadReply(Milliseconds timeout);
    void Drain();
    // Takes DeviceIdentity from an identification reply of a known model.
    bool AcceptIdentification(std::span<const std::uint8_t> reply);

    SerialPort& port_;
    PortCatalogue& catalogue_;
    Clock& clock_;
    FrameParser parser_{FrameParser::Accept::Replies, kReplyCapacity};
    DeviceIdentity identity_;
    std::uint8_t portNumber_ = 0;
    bool linkLost_ = false;
};

}  // namespace vemo
