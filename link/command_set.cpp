// The recurring requests of the device's command set, built on CXmit::Transact.
#include <optional>
#include <vector>

#include "link/command_codes.h"
#include "link/cxmit.h"

namespace vemo {

namespace {

// Packs a sub-command and a 16-bit word, low byte first: sub-command 0x01 with word 0x1234 gives
// {0x01, 0x34, 0x12}.
std::vector<std::uint8_t> SubCommandWithWord(std::uint8_t sub, std::uint16_t word) {
    return {sub, static_cast<std::uint8_t>(word & 0xFF), static_cast<std::uint8_t>(word >> 8)};
}

// The sub-command, the text's low 8 bits and a zero byte.
std::vector<std::uint8_t> TextPayload(std::optional<std::uint8_t> sub, std::u16string_view text) {
    std::vector<std::uint8_t> payload;
    // Room for the optional sub-command and the closing zero byte besides one byte per character.
    payload.reserve(text.size() + 2);
    if (sub) {
        payload.push_back(*sub);
    }
    for (char16_t c : text) {
        // Characters above 0xFF lose their high byte: U+0141 goes out as 0x41.
        payload.push_back(static_cast<std::uint8_t>(c & 0xFF));
    }
    payload.push_back(0);
    return payload;
}

}  // namespace

Reply CXmit::OpenObjectForReading(std::uint16_t id) {
    return Transact(command::ObjectAccess, SubCommandWithWord(object_access::OpenForReading, id),
                    timeouts::Short);
}

Reply CXmit::OpenObjectForWriting(std::uint16_t id) {
    return Transact(command::ObjectAccess, SubCommandWithWord(object_access::OpenForWriting, id),
                    timeouts::Short);
}

// The count travels as a little-endian word; the device decides how much it actually sends.
Reply CXmit::ReadData(std::uint16_t count) {
    return Transact(command::ObjectAccess, SubCommandWithWord(object_access::Read, count),
                    timeouts::Data);
}

Reply CXmit::WriteData(std::span<const std::uint8_t> data) {
    // The sub-command byte adds one, so data of exactly kMaxFramePayload bytes would already make
    // a payload that Transact refuses.
    if (data.size() >= kMaxFramePayload) {
        return {ReplyKind::NotSent, {}};  // would not fit one frame with its sub-command
    }
    std::vector<std::uint8_t> payload;
    payload.reserve(data.size() + 1);
    payload.push_back(object_access::Write);
    payload.insert(payload.end(), data.begin(), data.end());
    return Transact(command::ObjectAccess, payload, timeouts::Data);
}

Reply CXmit::CloseObject(Milliseconds wait) {
    const std::uint8_t close[] = {object_access::Close};
    return Transact(command::ObjectAccess, close, wait);
}

// Each step runs only when the previous reply tests true, so the close is sent only after both the
// open and the write went through.
Reply CXmit::WriteObject(std::uint16_t id, std::span<const std::uint8_t> data) {
    Reply reply = OpenObjectForWriting(id);
    if (reply) {
        reply = WriteData(data);
    }
    if (reply) {
        reply = CloseObject(timeouts::Data);
    }
    return reply;
}

Reply CXmit::WriteDone() {
    return Transact(command::WriteDone, {}, timeouts::Short);
}

// 255 characters plus the zero byte fill the 256-byte buffer; the path limit is one lower because
// the sub-command byte also goes in.
Reply CXmit::SendCommandLine(std::u16string_view text) {
    if (text.size() > kMaxCommandLine) {
        return {ReplyKind::NotSent, {}};
    }
    return Transact(command::CommandLine, TextPayload(std::nullopt, text), timeouts::Data);
}

Reply CXmit::OpenRemoteFile(std::u16string_view path) {
    if (path.size() > kMaxRemotePath) {
        return {ReplyKind::NotSent, {}};
    }
    return Transact(command::RemoteFile, TextPayload(remote_file::OpenForWriting, path),
                    timeouts::RemoteFileOpen);
}

// The code comes from the last accepted identification; before any, ModelCode is 0 and ProfileOf
// gives model 0x78's profile.
Reply CXmit::Restart() {
    return Transact(identity_.Profile().restartCommand, {}, timeouts::Short);
}

}  // namespace vemo
