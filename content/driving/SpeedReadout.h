#pragma once
// The driving panel's speed and gear: each frame it writes the speed of the panel's current
// player vehicle (VehicleMenu's `newVehicle`) in km/h into the menu's speed label and the
// transmission's gear into its gear label. The menu itself leaves both labels to the layout.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class VehicleMenu;

namespace content::driving {

class SpeedReadout : public engine::Component {
public:
    engine::Ref<VehicleMenu> menu;

    void OnUpdate() override;

private:
    int shownSpeed_ = -1;
    std::string shownGear_;
};

}  // namespace content::driving
