#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "link/rfc2217_codec.h"
#include "platform/clock.h"
#include "platform/serial_port.h"
#include "platform/tcp_socket.h"

namespace vemo {

// Where a network port name points: "socket://HOST:PORT" carries the line's bytes as they are,
// "rfc2217://HOST:PORT" speaks Telnet with the COM port control option.
struct NetworkAddress {
    bool telnet = false;
    std::string host;
    std::uint16_t port = 0;
};

// True for a name meant for the network (by its scheme), whether or not the rest is valid.
bool IsNetworkPortName(std::string_view name);

// The address in a network port name: a host name, an IPv4 address or an IPv6 address in
// brackets, then a port from 1 to 65535. Nothing when the name holds no such address.
std::optional<NetworkAddress> ParseNetworkPortName(std::string_view name);

// A serial line behind a device server, as the link sees any serial port: the host is looked up
// and connected at open, a read with nothing pending returns after about 2 ms, and a connection
// closed or reset by the other end closes the port at once. An "rfc2217://" port also sets the
// line to 115200 8N1 at open and fails to open when the server does not confirm it.
class NetworkPort final : public SerialPort {
public:
    explicit NetworkPort(Clock& clock) : clock_(clock) {}

    PortOpenResult Open(const std::string& name) override;
    bool IsOpen() const override;
    void Close() override;
    std::optional<std::uint8_t> ReadByte() override;
    void DiscardPending() override;
    bool Write(std::span<const std::uint8_t> bytes) override;

private:
    // Waits up to `wait` for bytes from the server and takes in what came: the line's data to
    // `pending_`, with Telnet's commands answered. False when the connection is gone.
    bool Receive(Milliseconds wait);
    // Until `done` holds or the negotiation time is up; false when it is not done by then.
    template <typename Done>
    bool AwaitServer(Done done);
    bool SetLine();

    Clock& clock_;
    TcpSocket socket_;
    std::optional<Rfc2217Codec> telnet_;
    std::vector<std::uint8_t> received_;
    std::vector<std::uint8_t> pending_;
    std::size_t next_ = 0;
    std::vector<std::uint8_t> outgoing_;
};

}  // namespace vemo
