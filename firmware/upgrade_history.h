#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace vemo {

// A file an upgrade run writes: a module into its object, or the image (object 0).
struct UpgradeTarget {
    std::uint16_t moduleId = 0;
    std::string fileName;
    int version = 0;

    auto operator<=>(const UpgradeTarget&) const = default;
};

// The upgrade runs of a session, one after the other. Firmware that the device does not take
// would otherwise be written at every connection, each time with a restart, for ever: once a
// run and the one right after it wrote the same files, a third run must not write them again.
class UpgradeHistory {
public:
    static constexpr int kMaxAttempts = 2;

    // Whether a run may write `targets`. A reload request always may.
    bool MayWrite(const std::vector<UpgradeTarget>& targets, bool reloadRequested) const;
    // What a run wrote; nothing when it wrote nothing, which ends the series.
    void Record(std::vector<UpgradeTarget> targets, bool reloadRequested);

private:
    // Whether every one of `targets` was written by the last run.
    bool WrittenLastTime(const std::vector<UpgradeTarget>& targets) const;

    std::vector<UpgradeTarget> last_;  // sorted
    int attempts_ = 0;                 // runs in a row that wrote no file the first did not
};

}  // namespace vemo
