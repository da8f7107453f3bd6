/*
 * Passes the banner's loop record to the shared Cancel helper, which tests the running flag first.
 */
#include "framework/ads/LoopBannerCancel.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopBannerCancel::OnStart() { loop_placement::Cancel(loop_placement::Banner()); }

}  // namespace ZEM::AdFrame
