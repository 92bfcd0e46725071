#pragma once

#include <string>
#include <string_view>

namespace vemo {

// What a model 0x82 firmware image's file name says: "<product>_<vv><free text><digest>.bin",
// such as "KORALIN_23_release_<32 hex digits>.bin".

// Whether the name ends in ".bin" (any letter case, as the Windows file search matches it).
bool IsImageFileName(std::string_view name);

// The version the name announces for the product word: the two characters after the first "_"
// read as a decimal number. 0, meaning no usable image, when the text before the first "_" is
// not exactly the product word.
int ImageNameVersion(std::string_view name, std::string_view productWord);

// The digest an image's full path carries: the 32 characters that begin 36 before its end, so
// those before the 4-character extension, upper-cased. A name too short to hold a digest lends
// characters of its folder, which never equal a file's digest; a path too short for even that
// gives what lies before the extension.
std::string ImagePathDigest(std::string_view path);

}  // namespace vemo
