#include "link/rfc2217_codec.h"

#include <gtest/gtest.h>

#include "support/bytes.h"

namespace vemo {
namespace {

using test::Bytes;
using test::Hex;

struct Received {
    Bytes data;
    Bytes answer;
};

// Feeds `bytes` split after every `piece` bytes, as the network may deliver them.
Received Feed(Rfc2217Codec& codec, const Bytes& bytes, std::size_t piece) {
    Received received;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t count = std::min(piece, bytes.size() - at);
        codec.Receive(std::span(bytes).subspan(at, count), received.data, received.answer);
    }
    return received;
}

TEST(Rfc2217Codec, OffersTheComPortOptionAndSets115200EightNoneOne) {
    EXPECT_EQ(Rfc2217Codec::Greeting(), Hex("FF FB 2C FF FB 00 FF FD 00 FF FB 03 FF FD 03"));
    EXPECT_EQ(Rfc2217Codec::LineSettings(), Hex("FF FA 2C 01 00 01 C2 00 FF F0 "
                                                "FF FA 2C 02 08 FF F0 "
                                                "FF FA 2C 03 01 FF F0 "
                                                "FF FA 2C 04 01 FF F0"));
}

TEST(Rfc2217Codec, EscapesAndUnescapesTheCommandByteWhereverTheStreamIsCut) {
    const Bytes line = Hex("02 FF 10 FF FF 00 0D 0A FF");
    Bytes escaped;
    Rfc2217Codec::Escape(line, escaped);
    EXPECT_EQ(escaped, Hex("02 FF FF 10 FF FF FF FF 00 0D 0A FF FF"));
    for (std::size_t piece = 1; piece <= escaped.size(); ++piece) {
        Rfc2217Codec codec;
        const Received received = Feed(codec, escaped, piece);
        EXPECT_EQ(received.data, line) << "pieces of " << piece;
        EXPECT_TRUE(received.answer.empty());
    }
}

// A server that agrees, confirms the settings between data bytes and sends notices the tool
// does not need: only the data reaches the line, and nothing is answered.
TEST(Rfc2217Codec, FollowsTheServersConfirmationsAmongTheData) {
    const Bytes server =
        Hex("FF FD 2C FF FD 00 FF FB 00 FF FD 03 FF FB 03 "  // agreement to the greeting
            "02 F0 "
            "FF FA 2C 65 00 01 C2 00 FF F0 FF FA 2C 66 08 FF F0 "  // baud rate, data size
            "FF F1 "                                               // no operation
            "FF FA 2C 6A 60 FF F0 "                                // line state notice
            "FF FA 2C 67 01 FF F0 FF FA 2C 68 01 FF F0 "           // parity, stop size
            "F0");
    for (const std::size_t piece : {std::size_t{1}, std::size_t{5}, server.size()}) {
        Rfc2217Codec codec;
        EXPECT_EQ(codec.ComPortState(), Rfc2217Codec::ComPort::Asked);
        const Received received = Feed(codec, server, piece);
        EXPECT_EQ(received.data, Hex("02 F0 F0"));
        EXPECT_TRUE(received.answer.empty());
        EXPECT_EQ(codec.ComPortState(), Rfc2217Codec::ComPort::Accepted);
        EXPECT_TRUE(codec.LineSettingsAsAsked());
    }
}

TEST(Rfc2217Codec, TellsARefusedOptionAndSettingsTheServerDidNotTake) {
    Rfc2217Codec refusing;
    Feed(refusing, Hex("FF FE 2C"), 3);
    EXPECT_EQ(refusing.ComPortState(), Rfc2217Codec::ComPort::Refused);

    Rfc2217Codec otherSpeed;
    Feed(otherSpeed, Hex("FF FA 2C 65 00 00 25 80 FF F0 FF FA 2C 66 08 FF F0 FF FA 2C 67 01 FF F0"),
         100);
    EXPECT_FALSE(otherSpeed.LineSettingsConfirmed()) << "the stop size was never confirmed";
    Feed(otherSpeed, Hex("FF FA 2C 68 01 FF F0"), 100);
    EXPECT_TRUE(otherSpeed.LineSettingsConfirmed());
    EXPECT_FALSE(otherSpeed.LineSettingsAsAsked()) << "9600 baud is not 115200";
}

// Options the tool does not use are declined once each, so the two sides never loop.
TEST(Rfc2217Codec, DeclinesOtherOptionsOnceAndIgnoresMalformedCommands) {
    std::string tooLong = "FF FA 2C";  // longer than any subnegotiation of the option
    for (int i = 0; i < 70; ++i) {
        tooLong += " 00";
    }
    Rfc2217Codec codec;
    const Received received =
        Feed(codec,
             Hex("FF FD 18 FF FB 01 FF FD 18 FF FB 01 "  // terminal type, echo; asked twice
                 "FF FC 05 FF FE 06 "                    // turned off: nothing to answer
                 "41 FF FA 2C 65 01 FF 42 43 " +         // cut by a stray command
                 tooLong +
                 " FF F0 44"),
             7);
    EXPECT_EQ(received.answer, Hex("FF FC 18 FF FE 01"));
    EXPECT_EQ(received.data, Hex("41 43 44"));
    EXPECT_FALSE(codec.LineSettingsConfirmed());
}

}  // namespace
}  // namespace vemo
