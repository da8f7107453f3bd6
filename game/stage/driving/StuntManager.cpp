/*
 * Copies the stunt settings into the shared table at start; later changes to the component's own
 * fields do not reach it.
 */
#include "game/stage/driving/StuntManager.h"

void StuntManager::OnStart() {
    driftScoreRateStatic = driftScoreRate;
    driftConnectDelayStatic = driftConnectDelay;
    driftBoostAddStatic = driftBoostAdd;
    jumpScoreRateStatic = jumpScoreRate;
    jumpBoostAddStatic = jumpBoostAdd;
    stuntsStatic = stunts;
}
