#include <gtest/gtest.h>

#include "link/network_port.h"

namespace vemo {
namespace {

TEST(NetworkPortName, TakesHostAndPortAfterEitherScheme) {
    struct Case {
        const char* name;
        bool telnet;
        const char* host;
        std::uint16_t port;
    };
    for (const Case& c : {
             Case{"socket://127.0.0.1:2000", false, "127.0.0.1", 2000},
             Case{"rfc2217://mast-4.example:65535", true, "mast-4.example", 65535},
             Case{"rfc2217://[::1]:1", true, "::1", 1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(IsNetworkPortName(c.name));
        const std::optional<NetworkAddress> address = ParseNetworkPortName(c.name);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->telnet, c.telnet);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
    }
}

TEST(NetworkPortName, RefusesWhatHoldsNoHostAndPort) {
    // These are refused: a missing host or port, port 0 or anything above 65535, non-digits or a
    // sign, an unbracketed or unclosed IPv6 address, and digits too long for any integer.
    for (const char* name :
         {"socket://", "socket://host", "socket://host:", "socket://:2000", "socket://host:0",
          "socket://host:65536", "socket://host:20x0", "socket://host:+2000", "rfc2217://::1:2000",
          "rfc2217://[::1:2000", "socket://host:99999999999999999999"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(IsNetworkPortName(name));
        EXPECT_FALSE(ParseNetworkPortName(name));
    }
    for (const char* name : {"/dev/ttyUSB0", "COM3", "telnet://host:23"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(IsNetworkPortName(name));
        EXPECT_FALSE(ParseNetworkPortName(name));
    }
}

}  // namespace
}  // namespace vemo
