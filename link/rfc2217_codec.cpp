/*
 * Builds the bytes the tool sends to a Telnet device server and takes apart what the server sends
 * back. Greeting and LineSettings are fixed sequences, and Escape doubles 0xFF in line data going
 * out. Receive is a byte-at-a-time state machine whose position is kept in state_, so a command
 * split across two calls resumes on the next one. It routes line data and the tool's refusals to
 * separate vectors. It also records the server's answer on the COM port option and which line
 * settings it confirmed, which the port then reads through ComPortState, LineSettingsConfirmed and
 * LineSettingsAsAsked.
 */
#include "link/rfc2217_codec.h"

#include <algorithm>

namespace vemo {

namespace {

namespace telnet {
// Will, Wont, Do and Dont are consecutive values, which lets Receive recognise an option verb with
// a single range check.
constexpr std::uint8_t Se = 240;
constexpr std::uint8_t Sb = 250;
constexpr std::uint8_t Will = 251;
constexpr std::uint8_t Wont = 252;
constexpr std::uint8_t Do = 253;
constexpr std::uint8_t Dont = 254;
constexpr std::uint8_t Iac = 255;
}  // namespace telnet

namespace option {
constexpr std::uint8_t Binary = 0;
constexpr std::uint8_t SuppressGoAhead = 3;
constexpr std::uint8_t ComPort = 44;
}  // namespace option

// The COM port control subcommands the tool sends; the server confirms each with code + 100.
namespace com_port {
constexpr std::uint8_t SetBaudRate = 1;
constexpr std::uint8_t SetDataSize = 2;
constexpr std::uint8_t SetParity = 3;
constexpr std::uint8_t SetStopSize = 4;
constexpr std::uint8_t ServerOffset = 100;
}  // namespace com_port

// The settings asked for, which are also the values each confirmation is compared with; kNoParity
// is the option's code for no parity, not a count.
constexpr std::uint32_t kBaudRate = 115200;
constexpr std::uint8_t kDataBits = 8;
constexpr std::uint8_t kNoParity = 1;
constexpr std::uint8_t kOneStopBit = 1;

// Frames one subcommand as IAC SB 44 command value IAC SE, with the value escaped so a 0xFF inside
// it cannot be read as the closing IAC SE; a data size of 8 gives 255 250 44 2 8 255 240.
void AppendSubnegotiation(std::uint8_t command, std::span<const std::uint8_t> value,
                          std::vector<std::uint8_t>& out) {
    out.insert(out.end(), {telnet::Iac, telnet::Sb, option::ComPort, command});
    Rfc2217Codec::Escape(value, out);
    out.insert(out.end(), {telnet::Iac, telnet::Se});
}

// The options the tool itself offers or asks for in its greeting: a server's DO or WILL for
// them is its agreement, not a request to answer.
bool Offered(std::uint8_t option) {
    return option == option::Binary || option == option::SuppressGoAhead ||
           option == option::ComPort;
}

}  // namespace

std::vector<std::uint8_t> Rfc2217Codec::Greeting() {
    using namespace telnet;
    // Five three-byte commands; the server's DO for ComPort in reply is what OnOption records as
    // acceptance.
    return {Iac, Will, option::ComPort,        Iac, Will, option::Binary,
            Iac, Do,   option::Binary,         Iac, Will, option::SuppressGoAhead,
            Iac, Do,   option::SuppressGoAhead};
}

std::vector<std::uint8_t> Rfc2217Codec::LineSettings() {
    std::vector<std::uint8_t> out;
    // The rate goes out big-endian in four bytes: 115200 is 0x0001C200, so the bytes are 0, 1,
    // 194, 0.
    const std::uint8_t baud[] = {
        static_cast<std::uint8_t>(kBaudRate >> 24), static_cast<std::uint8_t>(kBaudRate >> 16),
        static_cast<std::uint8_t>(kBaudRate >> 8), static_cast<std::uint8_t>(kBaudRate)};
    AppendSubnegotiation(com_port::SetBaudRate, baud, out);
    // The span views the single constant as a one-byte value.
    AppendSubnegotiation(com_port::SetDataSize, std::span(&kDataBits, 1), out);
    AppendSubnegotiation(com_port::SetParity, std::span(&kNoParity, 1), out);
    AppendSubnegotiation(com_port::SetStopSize, std::span(&kOneStopBit, 1), out);
    return out;
}

void Rfc2217Codec::Escape(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    for (const std::uint8_t byte : data) {
        out.push_back(byte);
        // Doubling turns 0xFF 0x41 into 0xFF 0xFF 0x41, and the Command state of Receive folds the
        // pair back into one data byte.
        if (byte == telnet::Iac) {
            out.push_back(telnet::Iac);
        }
    }
}

void Rfc2217Codec::Receive(std::span<const std::uint8_t> bytes, std::vector<std::uint8_t>& data,
                           std::vector<std::uint8_t>& answer) {
    for (const std::uint8_t byte : bytes) {
        // state_ outlives the call: an IAC that ends one chunk leaves Command, and the next
        // chunk's first byte completes it.
        switch (state_) {
            case State::Data:
                if (byte == telnet::Iac) {
                    state_ = State::Command;
                } else {
                    data.push_back(byte);
                }
                break;
            case State::Command:
                if (byte == telnet::Iac) {
                    data.push_back(byte);
                    state_ = State::Data;
                } else if (byte == telnet::Sb) {
                    // Cleared at each SB so bytes and overflow from an earlier subnegotiation
                    // cannot mix into this one.
                    sub_.clear();
                    subOverflow_ = false;
                    state_ = State::Subnegotiation;
                } else if (byte >= telnet::Will && byte <= telnet::Dont) {
                    // The verb is held until its option byte arrives, which may be in the next
                    // call.
                    verb_ = byte;
                    state_ = State::Option;
                } else {
                    state_ =
                        State::Data;  // a two-byte command (no-op, go-ahead, ...): nothing to do
                }
                break;
            case State::Option:
                OnOption(verb_, byte, answer);
                state_ = State::Data;
                break;
            case State::Subnegotiation:
                if (byte == telnet::Iac) {
                    state_ = State::SubnegotiationCommand;
                } else if (sub_.size() < kMaxSubnegotiation) {
                    sub_.push_back(byte);
                } else {
                    subOverflow_ = true;
                }
                break;
            case State::SubnegotiationCommand:
                if (byte == telnet::Iac) {
                    // IAC IAC inside a subnegotiation is a literal 0xFF of its value and counts
                    // against the same cap.
                    if (sub_.size() < kMaxSubnegotiation) {
                        sub_.push_back(byte);
                    } else {
                        subOverflow_ = true;
                    }
                    state_ = State::Subnegotiation;
                } else {
                    // IAC SE ends it; anything else after IAC is malformed and ends it too.
                    if (byte == telnet::Se && !subOverflow_) {
                        OnSubnegotiation();
                    }
                    state_ = State::Data;
                }
                break;
        }
    }
}

void Rfc2217Codec::OnOption(std::uint8_t verb, std::uint8_t option,
                            std::vector<std::uint8_t>& answer) {
    // Only DO or DONT on ComPort changes its state; a WILL or WONT for it falls through to the
    // Offered check and is ignored.
    if (option == option::ComPort && (verb == telnet::Do || verb == telnet::Dont)) {
        comPort_ = verb == telnet::Do ? ComPort::Accepted : ComPort::Refused;
        return;
    }
    // Agreement or refusal of what the greeting offered needs no answer; nor does a server
    // turning off an option the tool never agreed to.
    if (Offered(option) || verb == telnet::Wont || verb == telnet::Dont) {
        return;
    }
    // Anything else the server asks for is declined, once per option and direction.
    const auto key = static_cast<std::uint16_t>(verb << 8 | option);
    if (std::find(answered_.begin(), answered_.end(), key) != answered_.end()) {
        return;
    }
    answered_.push_back(key);
    // A DO is declined with WONT and a WILL with DONT.
    answer.insert(answer.end(),
                  {telnet::Iac, verb == telnet::Do ? telnet::Wont : telnet::Dont, option});
}

void Rfc2217Codec::OnSubnegotiation() {
    // At least the option, the code and one value byte are needed; a subnegotiation for any other
    // option is ignored.
    if (sub_.size() < 3 || sub_[0] != option::ComPort) {
        return;
    }
    const std::uint8_t code = sub_[1];
    const std::span<const std::uint8_t> value(sub_.begin() + 2, sub_.end());
    const auto confirm = [&](std::uint8_t command, bool asAsked) {
        // Each setting has one bit: baud (1) sets bit 0 and stop size (4) sets bit 3, so all four
        // make 0b1111; a repeated confirmation sets the same bit again.
        confirmed_ |= 1u << (command - 1);
        // Once any confirmation differs, the flag stays set even if a later confirmation reports
        // the asked value.
        settingDiffers_ = settingDiffers_ || !asAsked;
    };
    switch (code) {
        case com_port::ServerOffset + com_port::SetBaudRate:
            // A baud reply of any other length is not counted as confirmed at all, whereas a
            // one-byte setting with a wrong length counts as confirmed but different.
            if (value.size() == 4) {
                // Read back big-endian as sent, so 0, 1, 194, 0 gives 115200.
                const std::uint32_t baud = std::uint32_t{value[0]} << 24 |
                                           std::uint32_t{value[1]} << 16 |
                                           std::uint32_t{value[2]} << 8 | value[3];
                confirm(com_port::SetBaudRate, baud == kBaudRate);
            }
            break;
        case com_port::ServerOffset + com_port::SetDataSize:
            confirm(com_port::SetDataSize, value.size() == 1 && value[0] == kDataBits);
            break;
        case com_port::ServerOffset + com_port::SetParity:
            confirm(com_port::SetParity, value.size() == 1 && value[0] == kNoParity);
            break;
        case com_port::ServerOffset + com_port::SetStopSize:
            confirm(com_port::SetStopSize, value.size() == 1 && value[0] == kOneStopBit);
            break;
        default:
            break;  // line and modem state notices and the like: nothing the tool needs
    }
}

}  // namespace vemo
