/*
 * Implements a Winsock TCP client. Connect resolves the host and tries each address in turn with a
 * connect bounded by the timeout, keeping the first one that succeeds. The socket is left
 * non-blocking. Receive waits up to the given time for input, then appends at most one 4096-byte
 * chunk to the caller's buffer. Send repeats until every byte is out, waiting for room within a
 * single one-second budget. Any hard failure closes the socket and sets handle_ back to -1, which
 * IsOpen and every other method check.
 */
#include <winsock2.h>
#include <ws2tcpip.h>

#include <chrono>

#include "platform/tcp_socket.h"

namespace vemo {

namespace {

// One budget for a whole Send call, shared by all of its waits, not granted again per chunk.
constexpr Milliseconds kSendWait{1000};
constexpr int kReceiveChunk = 4096;

// Winsock is started once for the process and left to the system at exit.
bool WinsockStarted() {
    // A function-local static is initialised once, even with threads, so a failed start stays
    // failed and every later Connect reports HostNotFound.
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

// Waits for `events` on `socket` for at most `timeout`; the events that came, 0 when none did.
short Await(SOCKET socket, short events, Milliseconds timeout) {
    WSAPOLLFD entry{socket, events, 0};
    const int ready = ::WSAPoll(&entry, 1, static_cast<INT>(timeout.count()));
    // A poll error (ready below 0) is reported like a timeout, as 0.
    return ready > 0 ? entry.revents : 0;
}

// A non-blocking connection to one address, finished within `timeout`; INVALID_SOCKET when it
// fails.
SOCKET ConnectTo(const addrinfo& address, Milliseconds timeout) {
    const SOCKET socket = ::socket(address.ai_family, address.ai_socktype, address.ai_protocol);
    if (socket == INVALID_SOCKET) {
        return INVALID_SOCKET;
    }
    // Non-blocking lets connect return at once with WSAEWOULDBLOCK so the timeout can be applied.
    // The mode stays set afterwards, which is why Receive and Send check for WSAEWOULDBLOCK.
    u_long nonBlocking = 1;
    ::ioctlsocket(socket, FIONBIO, &nonBlocking);
    bool connected = ::connect(socket, address.ai_addr, static_cast<int>(address.ai_addrlen)) == 0;
    if (!connected && ::WSAGetLastError() == WSAEWOULDBLOCK &&
        (Await(socket, POLLWRNORM, timeout) & POLLWRNORM) != 0) {
        // Writability only says the pending connect has finished; SO_ERROR says whether it
        // succeeded, for example nonzero when the peer refused.
        int error = 0;
        int length = sizeof error;
        connected = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                                 &length) == 0 &&
                    error == 0;
    }
    if (!connected) {
        ::closesocket(socket);
        return INVALID_SOCKET;
    }
    // Turns off Nagle's algorithm so short writes go out at once; a failure here is ignored.
    const BOOL on = TRUE;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on), sizeof on);
    return socket;
}

SOCKET AsSocket(std::intptr_t handle) {
    return static_cast<SOCKET>(handle);
}

}  // namespace

TcpSocket::~TcpSocket() {
    Close();
}

TcpConnectResult TcpSocket::Connect(const std::string& host, std::uint16_t port,
                                    Milliseconds timeout) {
    // Any earlier connection is dropped first, so a failed Connect leaves the object closed.
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port is passed as decimal text, so service-name lookup is skipped.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (!WinsockStarted() ||
        ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
        return TcpConnectResult::HostNotFound;
    }
    // The loop stops at the first success because handle_ is then 0 or more. Each address gets the
    // full timeout, so three unreachable addresses can take three timeouts.
    for (const addrinfo* address = addresses; address && handle_ < 0; address = address->ai_next) {
        const SOCKET socket = ConnectTo(*address, timeout);
        if (socket != INVALID_SOCKET) {
            handle_ = static_cast<std::intptr_t>(socket);
        }
    }
    ::freeaddrinfo(addresses);
    return handle_ < 0 ? TcpConnectResult::Unreachable : TcpConnectResult::Connected;
}

bool TcpSocket::IsOpen() const {
    return handle_ >= 0;
}

void TcpSocket::Close() {
    if (handle_ >= 0) {
        ::closesocket(AsSocket(handle_));
        handle_ = -1;
    }
}

TcpReceiveResult TcpSocket::Receive(std::vector<std::uint8_t>& out, Milliseconds wait) {
    if (handle_ < 0) {
        return TcpReceiveResult::Closed;
    }
    const SOCKET socket = AsSocket(handle_);
    // Error or hang-up bits count as ready, so recv runs and reports the close.
    if (Await(socket, POLLRDNORM, wait) == 0) {
        return TcpReceiveResult::Nothing;
    }
    char chunk[kReceiveChunk];
    const int count = ::recv(socket, chunk, kReceiveChunk, 0);
    if (count > 0) {
        // Appends without clearing, so data from several calls builds up in `out`.
        out.insert(out.end(), chunk, chunk + count);
        return TcpReceiveResult::Data;
    }
    if (count < 0 && ::WSAGetLastError() == WSAEWOULDBLOCK) {
        return TcpReceiveResult::Nothing;
    }
    // Zero bytes: the other end closed. An error: reset or failed.
    Close();
    return TcpReceiveResult::Closed;
}

bool TcpSocket::Send(std::span<const std::uint8_t> bytes) {
    const auto deadline = std::chrono::steady_clock::now() + kSendWait;
    while (handle_ >= 0 && !bytes.empty()) {
        const SOCKET socket = AsSocket(handle_);
        const int sent = ::send(socket, reinterpret_cast<const char*>(bytes.data()),
                                static_cast<int>(bytes.size()), 0);
        // Read at once, before any later call can overwrite the error.
        const int error = ::WSAGetLastError();
        if (sent > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            continue;
        }
        const auto left =
            std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        const bool full = sent < 0 && error == WSAEWOULDBLOCK;
        // Closes on a real error, on an expired deadline, or when no room appears in time; the
        // loop then ends because handle_ is -1. For example, with 300 ms left and the buffer full,
        // it waits up to 300 ms.
        if (!full || left.count() <= 0 || Await(socket, POLLWRNORM, left) == 0) {
            Close();
        }
    }
    // True only when every byte went out and the socket is still open; an empty span on an open
    // socket is true.
    return handle_ >= 0;
}

}  // namespace vemo
