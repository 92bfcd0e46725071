/*
 * Maps a hardware version to its package folder and a package name to a file in it. It also checks
 * that a name never climbs above that folder.
 */
#include "firmware/package_folders.h"

#include <string>

namespace vemo {

std::filesystem::path HardwareFirmwareDirectory(const std::filesystem::path& firmwareDirectory,
                                                std::uint8_t hardwareVersion) {
    // std::to_string takes the byte as a number, so version 3 gives "H3".
    return firmwareDirectory / ("H" + std::to_string(hardwareVersion));
}

bool StaysInPackage(std::string_view name) {
    // depth counts folders entered. "a/../b" goes 1, 0, 1 and passes, while "a/../../b" reaches -1
    // and fails; empty and "." parts leave it unchanged.
    int depth = 0;
    while (!name.empty()) {
        const std::size_t end = name.find_first_of("/\\");
        const std::string_view part = name.substr(0, end);
        if (part == "..") {
            if (--depth < 0) {
                return false;
            }
        } else if (!part.empty() && part != ".") {
            ++depth;
        }
        name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    }
    return true;
}

std::filesystem::path PackageFile(const std::filesystem::path& folder, std::string_view name) {
    std::filesystem::path file = folder;
    // Using += rather than / keeps an absolute-looking name from replacing the folder.
    file += std::filesystem::path::preferred_separator;
    file += std::string(name);
    return file;
}

}  // namespace vemo
