/*
 * Carries each request to the device as one frame and waits for one reply frame, and finds the
 * port whose device answers the identification request. Transact is the single path for every
 * request: it resets the parser, throws away pending input, writes the frame in pieces and feeds
 * received bytes to the parser until a whole reply, a bad frame or the time-out. Accepted
 * identification replies overwrite the shared identity. A failure to get a valid reply sets the
 * link-lost flag, which TakeLinkLost reads and clears and a successful scan clears.
 */
#include "link/cxmit.h"

#include "link/command_codes.h"

#include <algorithm>
#include <vector>

namespace vemo {

namespace {
// The port driver takes a frame in pieces of at most this many bytes.
constexpr std::size_t kWritePiece = 256;
}  // namespace

CXmit::CXmit(SerialPort& port, PortCatalogue& catalogue, Clock& clock)
    : port_(port), catalogue_(catalogue), clock_(clock) {}

Reply CXmit::Transact(std::uint8_t command, std::span<const std::uint8_t> payload,
                      Milliseconds timeout) {
    // Reset before anything else, even on the early returns, so bytes of an abandoned reply cannot
    // start this one.
    parser_.Reset();
    if (!port_.IsOpen()) {
        linkLost_ = true;
        return {ReplyKind::NoValidReply, {}};
    }
    // Unlike a closed port, a payload that is too long leaves linkLost_ untouched.
    if (payload.size() > kMaxFramePayload) {
        return {ReplyKind::NotSent, {}};
    }
    // Stale input would otherwise be fed to the parser as the start of this reply.
    Drain();
    const std::vector<std::uint8_t> frame = BuildFrame(command, payload);
    // A 600-byte frame goes out as pieces of 256, 256 and 88 bytes.
    for (std::size_t sent = 0; sent < frame.size(); sent += kWritePiece) {
        const std::size_t piece = std::min(kWritePiece, frame.size() - sent);
        if (!port_.Write(std::span(frame).subspan(sent, piece))) {
            break;  // The reply will not come; the read below times out.
        }
    }
    if (!ReadReply(timeout)) {
        linkLost_ = true;
        return {ReplyKind::NoValidReply, {}};
    }
    const std::span<const std::uint8_t> received = parser_.Payload();
    // A refusal is recognised by the high nibble of the header alone; its payload is still
    // returned.
    const ReplyKind kind =
        (parser_.Header() & 0xF0) == kReplyRefusal ? ReplyKind::Refused : ReplyKind::Accepted;
    return {kind, {received.begin(), received.end()}};
}

void CXmit::Drain() {
    // Only what has already arrived: waiting for a read to come back empty would cost every
    // transaction a read time-out, and the device never speaks unasked.
    port_.DiscardPending();
}

// The time-out covers the whole reply, not each byte, so a reply still trickling in when it passes
// fails. An empty read just loops again; the port's own read wait paces the loop.
bool CXmit::ReadReply(Milliseconds timeout) {
    const Milliseconds start = clock_.Now();
    while (clock_.Now() - start < timeout) {
        const std::optional<std::uint8_t> byte = port_.ReadByte();
        if (!byte) {
            if (!port_.IsOpen()) {
                return false;  // the port is gone: no reply can come, so no waiting for one
            }
            continue;
        }
        switch (parser_.Feed(*byte)) {
            case FrameParser::Status::Incomplete:
                break;
            case FrameParser::Status::Good:
                return true;
            // A bad frame ends the wait at once instead of letting the time-out run out.
            case FrameParser::Status::Bad:
                return false;
        }
    }
    return false;
}

Reply CXmit::WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) {
    if (data.size() > 0xFFFF) {
        return {ReplyKind::NotSent, {}};
    }
    std::vector<std::uint8_t> payload;
    payload.reserve(data.size() + 4);
    payload.push_back(object_access::WriteMemory);
    // Only the low 24 bits are sent, high byte first: 0x0012ABCD goes out as 0x12, 0xAB, 0xCD.
    payload.push_back(static_cast<std::uint8_t>(address >> 16));
    payload.push_back(static_cast<std::uint8_t>(address >> 8));
    payload.push_back(static_cast<std::uint8_t>(address));
    payload.insert(payload.end(), data.begin(), data.end());
    return Transact(command::ObjectAccess, payload, timeouts::Data);
}

bool CXmit::AcceptIdentification(std::span<const std::uint8_t> reply) {
    // Without a version byte the answer cannot be a device of ours.
    if (reply.size() < 2 || !IsKnownModel(reply[0])) {
        return false;
    }
    identity_.ModelCode = reply[0];
    identity_.SoftwareVersion = reply[1];
    // Byte 2 is DeviceStatus, so the hardware version is the fourth byte; a reply without one
    // records 0.
    identity_.HardwareVersion = reply.size() > 3 ? reply[3] : 0;
    return true;
}

std::optional<PortProbe> CXmit::ProbePort(std::uint8_t number) {
    port_.Close();
    const std::optional<std::string> name = catalogue_.PortName(number);
    if (!name) {
        return std::nullopt;
    }
    PortProbe probe{*name, port_.Open(*name), false};
    if (probe.opening != PortOpenResult::Opened) {
        return probe;
    }
    const Reply identification = Transact(command::Identify, {}, timeouts::Short);
    // A known model reporting software version 0 still updates the identity but does not count as
    // found.
    probe.found = identification && AcceptIdentification(identification.payload) &&
                  identity_.SoftwareVersion != 0;
    if (!probe.found) {
        port_.Close();
    }
    return probe;
}

PortScan CXmit::FindDevice() {
    port_.Close();
    catalogue_.Refresh();
    PortScan scan;
    // The walk starts at the remembered number and wraps: from 250 it tries 250 to 255, then 0 to
    // 249. Numbers the catalogue lacks add nothing to `tried`.
    std::uint8_t number = portNumber_;
    do {
        if (std::optional<PortProbe> probe = ProbePort(number)) {
            scan.tried.push_back(std::move(*probe));
            if (scan.tried.back().found) {
                // Remembered so the next scan starts with this port first.
                portNumber_ = number;
                linkLost_ = false;
                return scan;
            }
        }
        number = static_cast<std::uint8_t>(number + 1);
    } while (number != portNumber_);
    return scan;
}

PolledStatus CXmit::PollStatus() {
    // Unlike a probe, a poll accepts software version 0; a failed or unknown reply returns
    // softwareVersion 0 and leaves the identity as it was.
    Reply identification = Transact(command::Identify, {}, timeouts::Short);
    if (!identification || !AcceptIdentification(identification.payload)) {
        return {};
    }
    return {identity_.SoftwareVersion, std::move(identification.payload)};
}

bool CXmit::TakeLinkLost() {
    const bool lost = linkLost_;
    linkLost_ = false;
    return lost;
}

}  // namespace vemo
