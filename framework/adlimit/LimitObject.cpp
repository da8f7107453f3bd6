/*
 * Runs the enabled gates once at start, asking the two static ones first and looking for the
 * running policy only when they found no limit.
 */
#include "framework/adlimit/LimitObject.h"

#include "engine/core/Objects.h"
#include "framework/adlimit/AdLimit.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

void LimitObject::OnStart() {
    bool limited =
        (useLocationLimit && AdLimit::IsLimitLocation()) || (useWorkingTimeLimit && AdLimit::IsWorkingTime());
    if (!limited && (useTimeLimit || useTreasureLimit)) {
        // The ad manager's policy is the one AdLimit component of the loaded scenes.
        AdLimit* policy = engine::FindObjectOfType<AdLimit>();
        // With no policy, limited stays false, so the object stays as it was.
        if (!policy) {
            AdLog::Error(
                "LimitObject: no ad-limit policy is running (the ad manager is not initialised); "
                "the date limits of " +
                Owner().Name() + " are not applied");
        } else {
            limited = (useTimeLimit && policy->IsLimitTime()) || (useTreasureLimit && policy->IsLimitOver_treasure());
        }
    }
    // Nothing here passes true, so an unlimited object keeps its own active state.
    if (limited) Owner().SetActive(false);
}

}  // namespace ZEM::AdFrame
