#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "platform/tcp_socket.h"

namespace vemo {

namespace {

constexpr Milliseconds kSendWait{1000};
constexpr std::size_t kReceiveChunk = 4096;

// Waits for `events` on `fd` for at most `timeout`; the events that came, 0 when none did.
short Await(int fd, short events, Milliseconds timeout) {
    pollfd entry{fd, events, 0};
    const int ready = poll(&entry, 1, static_cast<int>(timeout.count()));
    return ready > 0 ? entry.revents : 0;
}

// A non-blocking connection to one address, finished within `timeout`; -1 when it fails.
int ConnectTo(const addrinfo& address, Milliseconds timeout) {
    const int fd = socket(address.ai_family, address.ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK,
                          address.ai_protocol);
    if (fd < 0) {
        return -1;
    }
    bool connected = connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS && Await(fd, POLLOUT, timeout) != 0) {
        int error = 0;
        socklen_t length = sizeof error;
        connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    if (!connected) {
        close(fd);
        return -1;
    }
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

}  // namespace

TcpSocket::~TcpSocket() {
    Close();
}

TcpConnectResult TcpSocket::Connect(const std::string& host, std::uint16_t port,
                                    Milliseconds timeout) {
    Close();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* addresses = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &addresses) != 0) {
        return TcpConnectResult::HostNotFound;
    }
    for (const addrinfo* address = addresses; address && handle_ < 0; address = address->ai_next) {
        handle_ = ConnectTo(*address, timeout);
    }
    freeaddrinfo(addresses);
    return handle_ < 0 ? TcpConnectResult::Unreachable : TcpConnectResult::Connected;
}

bool TcpSocket::IsOpen() const {
    return handle_ >= 0;
}

void TcpSocket::Close() {
    if (handle_ >= 0) {
        close(static_cast<int>(handle_));
        handle_ = -1;
    }
}

TcpReceiveResult TcpSocket::Receive(std::vector<std::uint8_t>& out, Milliseconds wait) {
    if (handle_ < 0) {
        return TcpReceiveResult::Closed;
    }
    const int fd = static_cast<int>(handle_);
    if (Await(fd, POLLIN, wait) == 0) {
        return TcpReceiveResult::Nothing;
    }
    std::uint8_t chunk[kReceiveChunk];
    const ssize_t count = recv(fd, chunk, sizeof chunk, 0);
    if (count > 0) {
        // Acknowledge at once, every time: a device server sends a long reply in pieces as the
        // line delivers them, and holds each piece until the one before is acknowledged, so a
        // delayed acknowledgement would stall every reply by tens of milliseconds.
        const int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
        out.insert(out.end(), chunk, chunk + count);
        return TcpReceiveResult::Data;
    }
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
        return TcpReceiveResult::Nothing;
    }
    // Zero bytes: the other end closed. An error: reset or failed.
    Close();
    return TcpReceiveResult::Closed;
}

bool TcpSocket::Send(std::span<const std::uint8_t> bytes) {
    const auto deadline = std::chrono::steady_clock::now() + kSendWait;
    while (handle_ >= 0 && !bytes.empty()) {
        const int fd = static_cast<int>(handle_);
        // MSG_NOSIGNAL: a closed connection is a failed write, not a signal that ends the program.
        const ssize_t sent = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        const int error = errno;
        if (sent > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && error == EINTR) {
            continue;
        }
        const auto left =
            std::chrono::duration_cast<Milliseconds>(deadline - std::chrono::steady_clock::now());
        const bool full = sent < 0 && (error == EAGAIN || error == EWOULDBLOCK);
        if (!full || left.count() <= 0 || Await(fd, POLLOUT, left) == 0) {
            Close();
        }
    }
    return handle_ >= 0;
}

}  // namespace vemo
