#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vemo {

// The Telnet side of a serial line reached through a device server: the COM port control
// option (RFC 2217) to set the line's speed and framing from here, binary transmission both
// ways so every byte value passes, and the 0xFF escape. Pure: bytes in, bytes out, so the port
// that owns the socket and the fuzzer drive the same rules.
class Rfc2217Codec {
public:
    // Where the COM port control option stands with the server.
    enum class ComPort { Asked, Accepted, Refused };

    // What the tool offers at connection: to use the COM port control option, and binary
    // transmission and no go-ahead in both directions.
    static std::vector<std::uint8_t> Greeting();

    // The subnegotiations that set 115200 baud, 8 data bits, no parity and one stop bit.
    static std::vector<std::uint8_t> LineSettings();

    // Appends `data` to `out` with every 0xFF doubled, as Telnet carries it.
    static void Escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out);

    // Takes bytes from the server. The line's data goes to `data`; what the tool must answer to
    // the server's option requests goes to `answer`. A command cut between two calls is kept
    // and finished by the next.
    void Receive(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data,
                 std::vector<std::uint8_t>& answer);

    ComPort ComPortState() const { return comPort_; }
    // True once the server has confirmed all four line settings, whatever values it reports.
    bool LineSettingsConfirmed() const { return confirmed_ == kAllSettings; }
    // True when every confirmed setting has the value asked for.
    bool LineSettingsAsAsked() const { return LineSettingsConfirmed() && !settingDiffers_; }

private:
    enum class State { Data, Command, Option, Subnegotiation, SubnegotiationCommand };
    static constexpr unsigned kAllSettings = 0b1111;
    // A subnegotiation longer than this is not one of ours: it is skipped to its end.
    static constexpr std::size_t kMaxSubnegotiation = 64;

    void OnOption(std::uint8_t verb, std::uint8_t option, std::vector<std::uint8_t>& answer);
    void OnSubnegotiation();

    State state_ = State::Data;
    std::uint8_t verb_ = 0;
    std::vector<std::uint8_t> sub_;
    bool subOverflow_ = false;
    ComPort comPort_ = ComPort::Asked;
    unsigned confirmed_ = 0;
    bool settingDiffers_ = false;
    // Options the server has already been answered on, so a repeated request gets no answer and
    // the two sides never loop.
    std::vector<std::uint16_t> answered_;
};

}  // namespace vemo
