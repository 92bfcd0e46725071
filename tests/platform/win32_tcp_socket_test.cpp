// The Winsock TcpSocket under Wine, against a listening socket of the test's own.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <array>

#include "platform/tcp_socket.h"

namespace vemo {
namespace {

// A listening socket on a free port of the loopback address.
class Listener {
public:
    // The port field is left at zero by `{}`, so the system picks a free port; getsockname then
    // reads back which one it chose.
    Listener() {
        WSADATA data{};
        ::WSAStartup(MAKEWORD(2, 2), &data);
        socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // getsockname both reads and updates this length, so it must start at the size of the
        // address.
        int length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket_, 1);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        // The port arrives in network byte order.
        port_ = ntohs(address.sin_port);
    }
    ~Listener() {
        ::closesocket(socket_);
        ::WSACleanup();
    }
    std::uint16_t Port() const { return port_; }
    // Blocks until a client connects; the backlog of 1 is enough for the single client each test
    // uses.
    SOCKET Accept() { return ::accept(socket_, nullptr, nullptr); }
    // Closes the listener, so nothing accepts on its port any more.
    void Stop() {
        ::closesocket(socket_);
        // Marking the socket invalid records that the listener is closed and its port no longer
        // accepts.
        socket_ = INVALID_SOCKET;
    }

private:
    SOCKET socket_ = INVALID_SOCKET;
    std::uint16_t port_ = 0;
};

TEST(Win32TcpSocket, ExchangesBytesAndSeesTheOtherEndClose) {
    Listener listener;
    TcpSocket socket;
    ASSERT_EQ(socket.Connect("127.0.0.1", listener.Port(), Milliseconds(2000)),
              TcpConnectResult::Connected);
    const SOCKET server = listener.Accept();
    ASSERT_NE(server, INVALID_SOCKET);

    const std::array<std::uint8_t, 3> identify{0x02, 0x10, 0x10};
    EXPECT_TRUE(socket.Send(identify));
    std::array<char, 8> received{};
    // All three bytes are expected to arrive in a single recv on the loopback connection.
    EXPECT_EQ(::recv(server, received.data(), static_cast<int>(received.size()), 0), 3);
    EXPECT_EQ(received[1], 0x10);

    std::vector<std::uint8_t> reply;
    // With nothing sent yet, Receive returns Nothing once its 20 ms are up, rather than Data or
    // Closed.
    EXPECT_EQ(socket.Receive(reply, Milliseconds(20)), TcpReceiveResult::Nothing);
    ::send(server, "\x02\xF0\xF0", 3, 0);
    // TCP may split the three bytes across several receives, so keep appending until three have
    // arrived or Receive stops returning Data.
    while (reply.size() < 3 &&
           socket.Receive(reply, Milliseconds(1000)) == TcpReceiveResult::Data) {
    }
    EXPECT_EQ(reply, (std::vector<std::uint8_t>{0x02, 0xF0, 0xF0}));

    ::closesocket(server);
    // An orderly close by the peer must read as Closed, after which the socket closes itself and
    // refuses to send.
    EXPECT_EQ(socket.Receive(reply, Milliseconds(1000)), TcpReceiveResult::Closed);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.Send(identify));
}

TEST(Win32TcpSocket, SaysWhyItDidNotConnect) {
    TcpSocket socket;
    // Names under the reserved .invalid domain never resolve, so the lookup fails before any
    // connection is tried.
    EXPECT_EQ(socket.Connect("no-such-host.invalid", 3001, Milliseconds(500)),
              TcpConnectResult::HostNotFound);
    Listener listener;
    const std::uint16_t port = listener.Port();
    // Closing the listener leaves a port nothing accepts on, so the connection is refused and
    // reported as Unreachable, not HostNotFound.
    listener.Stop();
    EXPECT_EQ(socket.Connect("127.0.0.1", port, Milliseconds(2000)), TcpConnectResult::Unreachable);
    EXPECT_FALSE(socket.IsOpen());
}

}  // namespace
}  // namespace vemo
