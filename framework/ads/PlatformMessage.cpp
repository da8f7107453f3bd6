/*
 * Defines the shared platform state and narrows the reported channel to a known platform id.
 */
#include "framework/ads/PlatformMessage.h"

#include "engine/base/ProcessState.h"

namespace ZEM {

// A channel of 3 is returned as it is; 7 or -1 gives 0, the same value as PLATFORM_EDITOR.
int PlatformMessage::GetPlatformId() { return mChannel >= 1 && mChannel <= 6 ? mChannel : 0; }

PlatformMessage::State PlatformMessage::state;

namespace {
const engine::ClassStateReset kReset{"PlatformMessage", PlatformMessage::state};
}  // namespace

}  // namespace ZEM
