/*
 * Passes the native's loop record to the shared Cancel helper, which tests the running flag first.
 */
#include "framework/ads/LoopNativeCancel.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopNativeCancel::OnStart() { loop_placement::Cancel(loop_placement::Native()); }

}  // namespace ZEM::AdFrame
