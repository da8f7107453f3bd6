#include "framework/adlimit/TavAdLimit.h"

#include "engine/base/ProcessState.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"TavAdLimit", TavAdLimit::state};
}

// Defined here, not in the header, so that every user of the class links this file and with it
// the reset above.
bool TavAdLimit::CanShowBanner() { return FirstSwitchAbove(0, kBannerWord); }
bool TavAdLimit::CanShowOtherNative() { return FirstSwitchAbove(0, kOtherNativeWord); }
bool TavAdLimit::CanShowTreasure() { return SwitchAbove(1, 0, kTreasureWord); }
