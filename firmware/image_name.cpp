/*
 * Reads what a model 0x82 image's file name says. It checks the extension without regard to case,
 * takes the version from the two characters after the first underscore, and takes the digest from
 * the 32 characters before the extension.
 */
#include "firmware/image_name.h"

#include <algorithm>

#include "firmware/package_text.h"

namespace vemo {

namespace {
constexpr std::string_view kImageExtension = ".bin";
constexpr std::size_t kDigestLength = 32;
constexpr std::size_t kVersionLength = 2;
}  // namespace

bool IsImageFileName(std::string_view name) {
    return name.size() >= kImageExtension.size() &&
           UpperCaseAscii(name.substr(name.size() - kImageExtension.size())) ==
               UpperCaseAscii(kImageExtension);
}

int ImageNameVersion(std::string_view name, std::string_view productWord) {
    const std::size_t separator = name.find('_');
    if (separator == std::string_view::npos || name.substr(0, separator) != productWord) {
        return 0;
    }
    // "KORALIN_23_x.bin" gives LeadingDecimal("23"), which is 23.
    return LeadingDecimal(name.substr(separator + 1, kVersionLength));
}

std::string ImagePathDigest(std::string_view path) {
    // For a 45-character path, end is 41 and start is 9, giving characters 9 through 40. For a
    // 10-character path, end is 6 and start is 0.
    const std::size_t end = path.size() - std::min(path.size(), kImageExtension.size());
    const std::size_t start = end - std::min(end, kDigestLength);
    return UpperCaseAscii(path.substr(start, end - start));
}

}  // namespace vemo
