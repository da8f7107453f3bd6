/*
 * Passes the native's loop record to the shared Start helper, with logging on for a loop already
 * running.
 */
#include "framework/ads/LoopNativeStarter.h"

#include "framework/ads/LoopPlacement.h"

namespace ZEM::AdFrame {

void LoopNativeStarter::OnStart() { loop_placement::Start(loop_placement::Native(), true); }

}  // namespace ZEM::AdFrame
