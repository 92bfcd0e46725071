/*
 * Keeps the sorted targets of the last run and how many runs in a row repeated them. MayWrite is
 * asked before a run and Record after it, and both compare through WrittenLastTime.
 */
#include "firmware/upgrade_history.h"

#include <algorithm>

namespace vemo {

bool UpgradeHistory::WrittenLastTime(const std::vector<UpgradeTarget>& targets) const {
    return std::all_of(targets.begin(), targets.end(), [&](const UpgradeTarget& target) {
        // binary_search needs last_ sorted, which Record ensures; targets compare by moduleId,
        // fileName and version.
        return std::binary_search(last_.begin(), last_.end(), target);
    });
}

bool UpgradeHistory::MayWrite(const std::vector<UpgradeTarget>& targets,
                              bool reloadRequested) const {
    return targets.empty() || reloadRequested || attempts_ < kMaxAttempts ||
           !WrittenLastTime(targets);
}

void UpgradeHistory::Record(std::vector<UpgradeTarget> targets, bool reloadRequested) {
    std::sort(targets.begin(), targets.end());
    if (targets.empty()) {
        attempts_ = 0;
    } else if (reloadRequested || attempts_ == 0 || !WrittenLastTime(targets)) {
        attempts_ = 1;
    } else {
        ++attempts_;
    }
    last_ = std::move(targets);
}

}  // namespace vemo
