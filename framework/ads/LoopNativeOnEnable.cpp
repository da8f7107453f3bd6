/*
 * Passes the native's loop record to the shared Start helper with logging off, so repeated
 * enabling stays silent.
 */
#include "framework/ads/LoopNativeOnEnable.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopNativeOnEnable::OnEnable() { loop_placement::Start(loop_placement::Native(), false); }

}  // namespace ZEM::AdFrame
