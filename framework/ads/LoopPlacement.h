#pragma once
// Internal helpers of the loop placement components (the starters, the on-enable starters and
// the cancels of the loop banner and the loop native): both loops follow one pattern on the
// ad manager, a class flag telling whether it runs plus a start and a cancel operation.

#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame::loop_placement {

/// One of the ad manager's loops.
struct Loop {
    bool& running;               ///< AdMgr::HasLoopBanner or AdMgr::HasLoopNative
    void (AdMgr::*start)();      ///< LoopBanner or LoopNative
    void (AdMgr::*cancel)();     ///< CancelLoopBanner or CancelLoopNative
    const char* alreadyRunning;  ///< logged by a starter while it runs
    const char* alreadyStopped;  ///< logged by a cancel while it does not
};

const Loop& Banner();
const Loop& Native();

/// Starts the loop unless it runs; then logs `alreadyRunning` when `sayWhenRunning`.
void Start(const Loop& loop, bool sayWhenRunning);
/// Cancels the loop if it runs, else logs `alreadyStopped`.
void Cancel(const Loop& loop);

}  // namespace ZEM::AdFrame::loop_placement
