/*
 * Counts ticks from an edit to one write, storing defaults after it when asked, and polls the
 * device only while nothing is pending.
 */
#include "params/apply_cycle.h"

namespace vemo {

void ApplyCycle::RequestDefaults() {
    // With a count of 1 the next Tick writes, and the defaults are stored right after that write.
    applyCountdown_ = 1;
    defaultsRequested_ = true;
}

void ApplyCycle::Reset() {
    applyCountdown_ = 0;
    defaultsRequested_ = false;
}

void ApplyCycle::Tick(ApplyCycleSteps& steps) {
    if (applyCountdown_ == 0) {
        if (steps.PollReportsChange()) {
            steps.ReadParameters();
        }
        return;
    }
    if (--applyCountdown_ != 0) {
        return;  // a write is pending: no poll until it is done
    }
    steps.WriteCurrentParameters();
    if (defaultsRequested_) {
        steps.StoreDefaultParameters();
        defaultsRequested_ = false;
        steps.SignalDefaultsStored();
    }
}

}  // namespace vemo
