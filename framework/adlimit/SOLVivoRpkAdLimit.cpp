/*
 * Answers banners and other natives from the local gates, and the chest from the remote switch.
 */
#include "framework/adlimit/SOLVivoRpkAdLimit.h"

#include "engine/base/ProcessState.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"SOLVivoRpkAdLimit", SOLVivoRpkAdLimit::state};
}

bool SOLVivoRpkAdLimit::CanShowOtherNative() { return DateTimeAndPlaceAllow(); }

bool SOLVivoRpkAdLimit::CanShowBanner() { return DateTimeAndPlaceAllow(); }

// The text is only a log prefix; SwitchAllows appends the value.
bool SOLVivoRpkAdLimit::CanShowTreasure() { return SwitchAllows("ZEM_Ad_Frame Block +  Treasure "); }
