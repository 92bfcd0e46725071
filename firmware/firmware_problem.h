#pragma once

namespace vemo {

// Why firmware files on disk were not used. The run shows the image's digest mismatch in the
// "MD5 Error" box and every package problem as "Configuration Error"; an unusable image is
// passed over without a word, as though there were none.
enum class FirmwareProblem {
    None,
    NoPackage,                 // the folder holds neither "firmware.cfg" nor "extension.bin"
    ImageDigestMismatch,       // the image does not match the digest in its name
    ImageUnusable,             // the image is empty, too large to place, or cannot be read whole
    DigestFileUnreadable,      // "extension.bin" is missing or cannot be read
    TableUnreadable,           // "firmware.cfg" is missing or cannot be read
    TableDigestMismatch,       // "firmware.cfg" does not match the digest in "extension.bin"
    ModuleFileUnreadable,      // a module file named in the table is missing or cannot be read
    ModuleDigestMismatch,      // a module file does not match the digest on its line
    ModuleFileOutsidePackage,  // a module file name leads out of the package folder
    EntryOutsideReadBack,      // a line's offsets reach outside the bytes a read-back can hold
};

}  // namespace vemo
