#include "framework/ads/LoopPlacement.h"

#include "engine/base/Log.h"

namespace ZEM::AdFrame::loop_placement {

namespace {
constexpr const char* kTag = "ZEM_Ad_Frame";
}

const Loop& Banner() {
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
        if (sayWhenRunning) engine::Log::Info(loop.alreadyRunning, kTag);
        return;
    }
    if (AdMgr* ads = AdMgr::Instance()) (ads->*loop.start)();
}

void Cancel(const Loop& loop) {
    if (!loop.running) {
        engine::Log::Info(loop.alreadyStopped, kTag);
        return;
    }
    if (AdMgr* ads = AdMgr::Instance()) (ads->*loop.cancel)();
}

}  // namespace ZEM::AdFrame::loop_placement
