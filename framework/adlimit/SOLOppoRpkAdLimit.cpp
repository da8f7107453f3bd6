/*
 * Answers banners and the chest from the local gates, and other natives from the remote switch,
 * which starts at 0 and so refuses until an answer raises it.
 */
#include "framework/adlimit/SOLOppoRpkAdLimit.h"

#include "engine/base/ProcessState.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"SOLOppoRpkAdLimit", SOLOppoRpkAdLimit::state};
}

bool SOLOppoRpkAdLimit::CanShowOtherNative() { return SwitchAllows("ZEM_Ad_Frame Block + OtherNative "); }

bool SOLOppoRpkAdLimit::CanShowBanner() { return DateTimeAndPlaceAllow(); }

bool SOLOppoRpkAdLimit::CanShowTreasure() {
    if (!HasTreasure) return Refuse(AdGate::NoTreasure);
    return DateTimeAndPlaceAllow();
}
