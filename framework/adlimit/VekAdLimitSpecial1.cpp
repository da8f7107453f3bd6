/*
 * Answers the two native-ad queries that are more than a threshold on a switch: one adds a
 * game-time interval, the other accepts a single switch value.
 */
#include "framework/adlimit/VekAdLimitSpecial1.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"VekAdLimitSpecial1", VekAdLimitSpecial1::state};
}

bool VekAdLimitSpecial1::CanShowPauseAndResultNative() {
    if (!getGGTypes.empty()) {  // without switches the query is refused below, before the interval
        const float now = engine::Time::GameTime();
        if (now - lastShowPauseAndResultNativeTime < kPauseAndResultInterval) {
            AdLog::Info("ZEM_Ad_Frame Block + PauseAndResultNative 距离上次显示暂停/结算原生时间不足90秒");
            return Refuse(AdGate::Interval);
        }
        // Refusals above leave this time alone: after a pass at 100 s, a query at 150 s is refused
        // and one at 190 s passes.
        lastShowPauseAndResultNativeTime = now;
    }
    return SwitchAllows(0, kPauseAndResultNativeWord, [](int gg) { return gg != 2; });
}

bool VekAdLimitSpecial1::CanShowLoopNative() {
    return SwitchAllows(0, kLoopNativeWord, [](int gg) { return gg == 2; });
}
