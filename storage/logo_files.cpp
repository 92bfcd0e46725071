#include "storage/logo_files.h"

#include <algorithm>
#include <system_error>

#include "session/utf8.h"
#include "storage/ascii_case.h"

namespace vemo {

namespace {

namespace fs = std::filesystem;

// Letter case aside first, so "b.dg1" sorts between "A.dg1" and "C.dg1"; exact order breaks ties.
bool ComboOrder(const std::u16string& a, const std::u16string& b) {
    const std::u16string foldedA = FoldedAscii(a);
    const std::u16string foldedB = FoldedAscii(b);
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

}  // namespace

fs::path LogoFolder(const fs::path& baseDirectory) {
    return baseDirectory / "logos";
}

std::vector<std::u16string> LogoFileNames(const fs::path& baseDirectory) {
    std::vector<std::u16string> names;
    std::error_code error;
    for (fs::directory_iterator it(LogoFolder(baseDirectory), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // The extension matches as the PC's file system matches it, letter case aside.
        // A name that is no text cannot be listed, nor named again to send it.
        const std::optional<std::u16string> name = PathText(it->path().filename());
        if (it->is_regular_file(typeError) && name &&
            FoldedAscii(PathText(it->path().extension()).value_or(u"")) == u".dg1") {
            names.push_back(*name);
        }
    }
    std::ranges::sort(names, ComboOrder);
    return names;
}

std::optional<fs::path> LocalLogoPath(const fs::path& baseDirectory, std::u16string_view logoName) {
    // Either slash parts folders, on every system alike; a colon would name a drive.
    std::u16string name(logoName);
    std::ranges::replace(name, u'\\', u'/');
    if (name.find(u':') != std::u16string::npos) {
        return std::nullopt;
    }
    const fs::path relative = fs::path(name).lexically_normal();
    if (relative.has_root_path() || relative.empty() || relative == "." ||
        *relative.begin() == "..") {
        return std::nullopt;
    }
    return LogoFolder(baseDirectory) / relative;
}

}  // namespace vemo
