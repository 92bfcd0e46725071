/*
 * Translates between the device's one-byte character codes and UTF-16 through one 256-entry table
 * built at compile time. Decoding looks each byte up; encoding writes a character's own code where
 * the table holds it and '.' otherwise. Texts end in 0x00, and both directions advance a caller's
 * position, so texts packed back to back are handled by repeated calls.
 */
#include "params/device_text.h"

namespace vemo {

namespace {

constexpr char16_t kUnprintable = u'.';

constexpr std::array<char16_t, 256> MakeDeviceCharTable() {
    std::array<char16_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
        table[b] = static_cast<char16_t>(b);
    }
    for (std::size_t b = 0x00; b <= 0x1F; ++b) {
        table[b] = kUnprintable;
    }
    for (std::size_t b = 0x7F; b <= 0xA0; ++b) {
        table[b] = kUnprintable;
    }
    // The device's fonts have no double quotation mark and no soft hyphen.
    table[0x22] = u'\'';
    table[0xAD] = u'-';
    return table;
}

constexpr std::array<char16_t, 256> kDeviceCharTable = MakeDeviceCharTable();

std::uint8_t DeviceByteFor(char16_t c) {
    // A character the table maps elsewhere is not kept: the double quotation mark encodes as '.',
    // because entry 0x22 holds the apostrophe rather than itself.
    return static_cast<std::uint8_t>(IsDeviceCharacter(c) ? c : kUnprintable);
}

}  // namespace

const std::array<char16_t, 256>& DeviceCharTable() {
    return kDeviceCharTable;
}

// Every character the table holds stands at its own code, so this is "occurs in the table".
bool IsDeviceCharacter(char16_t c) {
    return c < kDeviceCharTable.size() && kDeviceCharTable[c] == c;
}

std::u16string DecodeDeviceText(std::span<const std::uint8_t> bytes, std::size_t& position) {
    std::u16string text;
    while (position < bytes.size()) {
        const std::uint8_t byte = bytes[position++];
        if (byte == 0) {
            return text;
        }
        text.push_back(kDeviceCharTable[byte]);
    }
    return text;
}

bool EncodeDeviceText(std::u16string_view text, std::span<std::uint8_t> block,
                      std::size_t& position) {
    // Testing the position first keeps the subtraction from wrapping; text.size() + 1 counts the
    // terminator.
    if (position > block.size() || block.size() - position < text.size() + 1) {
        return false;
    }
    for (char16_t c : text) {
        block[position++] = DeviceByteFor(c);
    }
    block[position++] = 0;
    return true;
}

}  // namespace vemo
