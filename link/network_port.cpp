#include "link/network_port.h"

#include <charconv>

namespace vemo {

namespace {

constexpr std::string_view kRawScheme = "socket://";
constexpr std::string_view kTelnetScheme = "rfc2217://";

// A read with nothing pending returns after this long, as on a serial port; the link's
// time-outs count on it.
constexpr Milliseconds kReadWait{2};
// A host that does not answer at all is given this long before the scan moves on.
constexpr Milliseconds kConnectTimeout{3000};
// How long a device server may take over each step of setting the line.
constexpr Milliseconds kNegotiationTimeout{3000};
constexpr Milliseconds kNegotiationPoll{10};
// What one throw-away of pending input reads at most, so a server that never stops sending
// cannot hold the tool.
constexpr int kDiscardChunks = 16;

}  // namespace

bool IsNetworkPortName(std::string_view name) {
    return name.starts_with(kRawScheme) || name.starts_with(kTelnetScheme);
}

std::optional<NetworkAddress> ParseNetworkPortName(std::string_view name) {
    NetworkAddress address;
    if (name.starts_with(kRawScheme)) {
        name.remove_prefix(kRawScheme.size());
    } else if (name.starts_with(kTelnetScheme)) {
        name.remove_prefix(kTelnetScheme.size());
        address.telnet = true;
    } else {
        return std::nullopt;
    }
    const std::size_t colon = name.rfind(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view host = name.substr(0, colon);
    const std::string_view port = name.substr(colon + 1);
    // Requiring more than two characters keeps "[]" from passing as an empty host; it falls to the
    // next test and is refused there.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (host.find_first_of("[]:") != std::string_view::npos) {
        return std::nullopt;  // an IPv6 address without its brackets, or stray ones
    }
    unsigned number = 0;
    // The end check refuses trailing text such as "80x"; values too large to parse set `error`,
    // and 0 and anything above 65535 are refused.
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (host.empty() || port.empty() || error != std::errc() || end != port.data() + port.size() ||
        number == 0 || number > 65535) {
        return std::nullopt;
    }
    address.host = std::string(host);
    address.port = static_cast<std::uint16_t>(number);
    return address;
}

PortOpenResult NetworkPort::Open(const std::string& name) {
    // Any earlier connection and its codec state go first, so a reopen starts clean.
    Close();
    const std::optional<NetworkAddress> address = ParseNetworkPortName(name);
    if (!address) {
        return PortOpenResult::BadAddress;
    }
    switch (socket_.Connect(address->host, address->port, kConnectTimeout)) {
        case TcpConnectResult::Connected:
            break;
        case TcpConnectResult::HostNotFound:
            return PortOpenResult::HostNotFound;
        case TcpConnectResult::Unreachable:
            return PortOpenResult::Unreachable;
    }
    if (address->telnet) {
        telnet_.emplace();
        if (!SetLine()) {
            Close();
            return PortOpenResult::NotASerialDevice;
        }
    }
    // What the server held before the tool came is no reply to anything.
    pending_.clear();
    next_ = 0;
    return PortOpenResult::Opened;
}

template <typename Done>
bool NetworkPort::AwaitServer(Done done) {
    // The deadline is per call, so each of the two negotiation steps gets its own 3000 ms; a
    // closed connection ends the wait at once.
    const Milliseconds deadline = clock_.Now() + kNegotiationTimeout;
    while (!done()) {
        if (clock_.Now() >= deadline || !Receive(kNegotiationPoll)) {
            return false;
        }
    }
    return true;
}

bool NetworkPort::SetLine() {
    // The server must leave Asked and must accept the com-port option; a refusal means the far end
    // is no serial device server.
    if (!socket_.Send(Rfc2217Codec::Greeting()) ||
        !AwaitServer([this] { return telnet_->ComPortState() != Rfc2217Codec::ComPort::Asked; }) ||
        telnet_->ComPortState() != Rfc2217Codec::ComPort::Accepted) {
        return false;
    }
    // The settings must be confirmed and must match what was asked, or the port is not opened.
    return socket_.Send(Rfc2217Codec::LineSettings()) &&
           AwaitServer([this] { return telnet_->LineSettingsConfirmed(); }) &&
           telnet_->LineSettingsAsAsked();
}

bool NetworkPort::IsOpen() const {
    return socket_.IsOpen();
}

void NetworkPort::Close() {
    socket_.Close();
    telnet_.reset();
    pending_.clear();
    next_ = 0;
}

// Nothing received counts as success, so waiting loops keep going; a closed connection closes the
// port and reports failure.
bool NetworkPort::Receive(Milliseconds wait) {
    received_.clear();
    switch (socket_.Receive(received_, wait)) {
        case TcpReceiveResult::Nothing:
            return true;
        case TcpReceiveResult::Closed:
            Close();
            return false;
        case TcpReceiveResult::Data:
            break;
    }
    if (!telnet_) {
        pending_.insert(pending_.end(), received_.begin(), received_.end());
        return true;
    }
    outgoing_.clear();
    // The decoded data lands in pending_, and the answers the codec produced are sent at once.
    telnet_->Receive(received_, pending_, outgoing_);
    if (!outgoing_.empty() && !socket_.Send(outgoing_)) {
        Close();
        return false;
    }
    return true;
}

std::optional<std::uint8_t> NetworkPort::ReadByte() {
    // When every byte has been served, the buffer is emptied before the refill so it does not
    // grow. A single receive waits at most kReadWait, and nothing is returned when it brought no
    // data, including a chunk that held only Telnet commands.
    if (next_ == pending_.size()) {
        pending_.clear();
        next_ = 0;
        if (!IsOpen() || !Receive(kReadWait) || pending_.empty()) {
            return std::nullopt;
        }
    }
    return pending_[next_++];
}

void NetworkPort::DiscardPending() {
    // Zero-wait reads continue until one brings nothing, up to 16 chunks. The test is on
    // received_, so a chunk of only Telnet commands still counts as input.
    for (int chunk = 0; chunk < kDiscardChunks && IsOpen(); ++chunk) {
        pending_.clear();
        next_ = 0;
        if (!Receive(Milliseconds(0)) || received_.empty()) {
            break;
        }
    }
    // Cleared again so that whatever the last chunk decoded is thrown away as well.
    pending_.clear();
    next_ = 0;
}

bool NetworkPort::Write(std::span<const std::uint8_t> bytes) {
    if (!IsOpen()) {
        return false;
    }
    bool sent = false;
    if (telnet_) {
        outgoing_.clear();
        // Escaped through the codec so that data bytes reach the server as data, not as Telnet
        // commands.
        Rfc2217Codec::Escape(bytes, outgoing_);
        sent = socket_.Send(outgoing_);
    } else {
        sent = socket_.Send(bytes);
    }
    // Closing on a failed send makes the next transaction find the port closed and report the link
    // as lost.
    if (!sent) {
        Close();
    }
    return sent;
}

}  // namespace vemo
