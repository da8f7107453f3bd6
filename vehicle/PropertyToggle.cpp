/*
 * Keeps a preset number and writes it to the vehicle body as its steering mode on enabling and on
 * each change.
 */
#include "vehicle/PropertyToggle.h"

#include "engine/core/SceneObject.h"
#include "vehicle/SteeringMode.h"
#include "vehicle/VehicleBody.h"

namespace vehicle {

void PropertyToggle::SetPreset(int preset) {
    // The second modulo handles negatives: -1 % 3 is -1, plus 3 gives 2.
    preset_ = ((preset % 3) + 3) % 3;
    Apply();
}

void PropertyToggle::NextPreset() { SetPreset(preset_ + 1); }

std::string_view PropertyToggle::PresetName() const { return EnumName(static_cast<SteeringMode>(preset_)); }

void PropertyToggle::OnEnable() { Apply(); }

void PropertyToggle::Apply() {
    if (auto* body = GetComponent<VehicleBody>()) body->steeringMode = static_cast<SteeringMode>(preset_);
}

}  // namespace vehicle
