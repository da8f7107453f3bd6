#include "racingkit/race/Racer.h"

#include "engine/core/SceneObject.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBody.h"

namespace racingkit {

void Racer::Hold(bool held) {
    held_ = held;
    if (auto* body = GetComponent<vehicle::VehicleBody>()) body->Hold(held);
    // A driver left running against the brakes would count itself stuck and back off at the
    // start; it sits out the hold instead. One switched off by someone else stays off.
    auto* driver = GetComponent<vehicle::FollowDriver>();
    if (!driver) return;
    if (held && driver->Enabled()) {
        driver->SetEnabled(false);
        driverPaused_ = true;
    } else if (!held && driverPaused_) {
        driver->SetEnabled(true);
        driverPaused_ = false;
    }
}

}  // namespace racingkit
