#include "framework/adlimit/VekAdLimit.h"

#include "engine/base/ProcessState.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"VekAdLimit", VekAdLimit::state};
}

// Defined here, not in the header, so that every user of the class links this file and with it
// the reset above.
bool VekAdLimit::CanShowBanner() { return FirstSwitchAbove(1, kBannerWord); }
bool VekAdLimit::CanShowOtherNative() { return FirstSwitchAbove(1, kOtherNativeWord); }
bool VekAdLimit::CanShowLoopNative() { return FirstSwitchAbove(1, kLoopNativeWord); }
bool VekAdLimit::CanShowTreasure() { return FirstSwitchAbove(2, kTreasureWord); }
