/*
 * Passes the banner's loop record to the shared Start helper, with logging on for a loop already
 * running.
 */
#include "framework/ads/LoopBannerStarter.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopBannerStarter::OnStart() { loop_placement::Start(loop_placement::Banner(), true); }

}  // namespace ZEM::AdFrame
