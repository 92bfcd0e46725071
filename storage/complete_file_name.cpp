#include "storage/complete_file_name.h"

#include <algorithm>
#include <string>

#include "storage/ascii_case.h"

namespace vemo {

namespace {

// Compared on the system's own form of the name, which never needs converting: a name that is
// no valid text there still ends with the ASCII extension or does not.
bool EndsWithIgnoringCase(const std::filesystem::path::string_type& text,
                          std::u16string_view ending) {
    if (text.size() < ending.size()) {
        return false;
    }
    return std::equal(
        ending.begin(), ending.end(), text.end() - ending.size(),
        [](char16_t a, auto b) { return FoldAscii(a) == FoldAscii(static_cast<char16_t>(b)); });
}

}  // namespace

std::filesystem::path CompleteFileName(const std::filesystem::path& path,
                                       std::u16string_view extension) {
    if (EndsWithIgnoringCase(path.native(), extension)) {
        return path;
    }
    std::filesystem::path completed = path;
    completed += std::u16string(extension);
    return completed;
}

}  // namespace vemo
