#include "framework/adlimit/SolAdLimit.h"

#include "engine/base/ProcessState.h"

using namespace ZEM::AdFrame;

namespace {
const engine::ClassStateReset kReset{"SolAdLimit", SolAdLimit::state};
}

// Defined here, not in the header, so that every user of the class links this file and with it
// the reset above.
bool SolAdLimit::CanShowBanner() { return FirstSwitchAbove(1, kBannerWord); }
bool SolAdLimit::CanShowOtherNative() { return FirstSwitchAbove(1, kOtherNativeWord); }
bool SolAdLimit::CanShowLoopNative() { return FirstSwitchAbove(1, kLoopNativeWord); }
