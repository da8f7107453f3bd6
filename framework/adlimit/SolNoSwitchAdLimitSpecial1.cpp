/*
 * Decides placements from the user's origin and the working-time test, keeping the time of the
 * last rationed native as class state.
 */
#include "framework/adlimit/SolNoSwitchAdLimitSpecial1.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Time.h"

using namespace ZEM::AdFrame;

SolNoSwitchAdLimitSpecial1::State SolNoSwitchAdLimitSpecial1::state;

namespace {
const engine::ClassStateReset kReset{"SolNoSwitchAdLimitSpecial1", SolNoSwitchAdLimitSpecial1::state};
}

bool SolNoSwitchAdLimitSpecial1::CanShowBanner() {
    if (IsBuyUser()) return true;
    return !IsWorkingTime() || Refuse(AdGate::WorkingTime);
}

bool SolNoSwitchAdLimitSpecial1::CanShowOtherNative() {
    if (IsBuyUser() || !IsWorkingTime()) return true;
    const float now = engine::Time::GameTime();
    // After one allowed at 100 s, a call at 120 s is refused and one at 130 s passes.
    if (now - lastNativeTime < nativeInterval) return Refuse(AdGate::Interval);
    // Asking already uses up the slot, whether or not an ad follows.
    lastNativeTime = now;
    return true;
}

bool SolNoSwitchAdLimitSpecial1::CanShowTreasure() { return CanShowBanner(); }
