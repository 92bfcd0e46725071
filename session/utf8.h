#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// The terminal speaks UTF-8, the core UTF-16.

// Nothing when `text` is not well-formed UTF-8, so a mistyped byte is refused rather than
// guessed at.
std::optional<std::u16string> FromUtf8(std::string_view text);

// A lone surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// A file name given as UTF-8 text (the command line's), as a path of this system: the bytes as
// they are here, UTF-16 on Windows, where a plain string would be read in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view name);

// A path as text, without the conversion that throws: nothing when the system's bytes are no
// UTF-8 (a file name can be any bytes on Linux).
std::optional<std::u16string> PathText(const std::filesystem::path& path);

}  // namespace vemo
