// Any file name: the version is what two characters can say, the digest at most 32 upper-case
// characters, all of them once the path is long enough.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "firmware/image_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const int version = vemo::ImageNameVersion(name, "KORALIN");
    if (version < -9 || version > 99 || (version != 0 && !name.starts_with("KORALIN_"))) {
        std::abort();
    }
    const std::string digest = vemo::ImagePathDigest(name);
    if (digest.size() !=
        std::min<std::size_t>(32, name.size() - std::min<std::size_t>(4, name.size()))) {
        std::abort();
    }
    for (char c : digest) {
        if (c >= 'a' && c <= 'z') {
            std::abort();
        }
    }
    vemo::IsImageFileName(name);
    return 0;
}
