/*
 * Looks up the menu's current vehicle afresh on each update, so a change of vehicle needs no
 * notice here; without a menu or vehicle, both labels keep their last text.
 */
#include "content/driving/SpeedReadout.h"

#include <cmath>

#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "game/stage/driving/VehicleMenu.h"
#include "vehicle/Transmission.h"
#include "vehicle/VehicleBody.h"

namespace content::driving {

void SpeedReadout::OnUpdate() {
    VehicleMenu* m = menu.Get();
    engine::SceneObject* car = m ? m->newVehicle.Get() : nullptr;
    if (!car) return;
    const auto* body = car->GetComponent<vehicle::VehicleBody>();
    const auto* gears = car->GetComponentInChildren<vehicle::Transmission>();
    // Texts change only when what they say does, so the layout is not redone every frame.
    const int kmh = body ? static_cast<int>(std::lround(std::fabs(body->ForwardSpeed()) * 3.6f)) : 0;
    // The starting -1 matches no rounded absolute speed, so even a standing car's 0 is written
    // once.
    if (m->speedText && kmh != shownSpeed_) {
        m->speedText->SetText(engine::ToText(kmh) + " km/h");
        shownSpeed_ = kmh;
    }
    const std::string gear = gears ? gears->GearText() : std::string();
    // A missing transmission counts as an empty gear text.
    if (m->gearText && gear != shownGear_) {
        m->gearText->SetText(gear.empty() ? std::string() : "Gear " + gear);
        shownGear_ = gear;
    }
}

}  // namespace content::driving
