/*
 * Passes the banner's loop record to the shared Start helper with logging off, so repeated
 * enabling stays silent.
 */
#include "framework/ads/LoopBannerOnEnable.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopBannerOnEnable::OnEnable() { loop_placement::Start(loop_placement::Banner(), false); }

}  // namespace ZEM::AdFrame
