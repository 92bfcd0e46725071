#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace vemo {

// How an attempt to connect ended.
enum class TcpConnectResult {
    Connected,
    // The host name does not resolve.
    HostNotFound,
    // Nothing accepted the connection: refused, no route, or no answer within the time given.
    Unreachable,
};

// What a wait for bytes from the other end found.
enum class TcpReceiveResult { Data, Nothing, Closed };

// One outgoing TCP connection, with no delay on small writes (each request of the protocol is a
// few bytes the device is waiting for). The tool only connects out; it never listens.
class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Resolves `host` and connects to the first of its addresses that accepts within `timeout`.
    // Closes any connection that was open first.
    TcpConnectResult Connect(const std::string& host, std::uint16_t port, Milliseconds timeout);
    bool IsOpen() const;
    void Close();

    // Waits up to `wait` for bytes and appends what has arrived to `out`. Closed when the other
    // end closed or reset the connection, or it failed; the socket is then closed.
    TcpReceiveResult Receive(std::vector<std::uint8_t>& out, Milliseconds wait);

    // Sends every byte, waiting at most a second for room. False when the connection is closed
    // or fails; the socket is then closed.
    bool Send(std::span<const std::uint8_t> bytes);

private:
    // The system's handle: a file descriptor here, a SOCKET on Windows.
    std::intptr_t handle_ = -1;
};

}  // namespace vemo
