/*
 * Converts between UTF-8 and UTF-16, and between paths and UTF-16 text. FromUtf8 is strict: a
 * malformed, truncated, overlong, surrogate or out-of-range sequence makes the whole result
 * nothing. ToUtf8 never fails and writes U+FFFD for an unpaired surrogate. PathText reuses
 * FromUtf8 where native paths are bytes.
 */
#include "session/utf8.h"

#include <cstdint>
#include <type_traits>

namespace vemo {

namespace {

bool IsContinuation(unsigned char byte) {
    // Continuation bytes have the form 10xxxxxx.
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Example: U+00E9 gives 0xC0|(0xE9>>6) = 0xC3, then 0x80|(0xE9&0x3F) = 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Values reach this branch only from surrogate pairs, which top out at 0x10FFFF, so the
        // lead byte stays at 0xF4 or below.
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::optional<std::u16string> FromUtf8(std::string_view text) {
    std::u16string out;
    // Every character of one to four bytes yields one or two UTF-16 units, so the byte count is an
    // upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0;  // the smallest character that needs this many bytes
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!IsContinuation(byte)) {
                return std::nullopt;
            }
            c = (c << 6) | (byte & 0x3F);
        }
        // `least` rejects overlong forms: C0 80 decodes to 0, which is below 0x80. Surrogate code
        // points cannot stand alone in UTF-16.
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        if (c >= 0x10000) {
            // Example: U+1F600 minus 0x10000 is 0xF600. Its top ten bits 0x3D give D83D and its
            // low ten bits 0x200 give DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += length;
    }
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate followed by a low one forms a single character, so `i` also skips the
        // low unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            const char32_t high = unit - 0xD800;
            const char32_t low = text[i + 1] - 0xDC00;
            AppendUtf8(out, 0x10000 + (high << 10) + low);
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // Keeps the output valid UTF-8, but the text no longer converts back to the same
            // units.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::filesystem::path PathFromUtf8(std::string_view name) {
    // Passing the bytes as char8_t makes the path read them as UTF-8 on every system.
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::optional<std::u16string> PathText(const std::filesystem::path& path) {
    // Generic, so only the branch of this system's path characters is compiled: bytes here,
    // UTF-16 already on Windows.
    return [](const auto& native) -> std::optional<std::u16string> {
        if constexpr (std::is_same_v<typename std::decay_t<decltype(native)>::value_type, char>) {
            return FromUtf8(native);
        } else {
            return std::u16string(native.begin(), native.end());
        }
    }(path.native());
}

}  // namespace vemo
