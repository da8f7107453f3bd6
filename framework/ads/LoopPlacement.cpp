/*
 * Drives the banner and native loops through one Start and one Cancel. A record for each loop
 * carries the flag, the two manager methods and the log texts, so the running checks are written
 * once for both.
 */
#include "framework/ads/LoopPlacement.h"

#include "engine/base/Log.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame::loop_placement {

namespace {
}

const Loop& Banner() {
    // Built on the first call and then reused; `running` is bound to the manager's flag itself, so
    // later reads see its current value.
    static const Loop loop{AdMgr::HasLoopBanner, &AdMgr::LoopBanner, &AdMgr::CancelLoopBanner, "已经启动Loop Banner了",
                           "已经停止了Loop Banner"};
    return loop;
}

const Loop& Native() {
    static const Loop loop{AdMgr::HasLoopNative, &AdMgr::LoopNative, &AdMgr::CancelLoopNative, "已经启动LoopNative了",
                           "已经停止了Loop Native"};
    return loop;
}

void Start(const Loop& loop, bool sayWhenRunning) {
    if (loop.running) {
        if (sayWhenRunning) AdLog::Info(loop.alreadyRunning);
        return;
    }
    // Without a manager nothing starts and nothing is logged.
    if (AdMgr* ads = AdMgr::Instance()) (ads->*loop.start)();
}

void Cancel(const Loop& loop) {
    if (!loop.running) {
        AdLog::Info(loop.alreadyStopped);
        return;
    }
    if (AdMgr* ads = AdMgr::Instance()) (ads->*loop.cancel)();
}

}  // namespace ZEM::AdFrame::loop_placement
