#pragma once

#include <cstdint>
#include <vector>

namespace vemo {

// How one request to the device ended.
enum class ReplyKind {
    // A positive reply with a good check byte.
    Accepted,
    // The device answered with a refusal; the link itself is fine.
    Refused,
    // No port, silence until the time-out, a bad check byte or an oversized reply. Raises
    // LinkLost.
    NoValidReply,
    // The request does not fit a frame or the device's buffer: nothing went out, and the link
    // is not in question.
    NotSent,
};

// The outcome of one request, with the payload of the device's reply: the bytes read for a
// read, the identification for Identify. Empty when no reply came.
struct Reply {
    ReplyKind kind = ReplyKind::NoValidReply;
    std::vector<std::uint8_t> payload;

    // Accepted; so `if (xmit.CloseObject(wait))` reads as a check that the device took it.
    explicit operator bool() const { return kind == ReplyKind::Accepted; }
};

}  // namespace vemo
