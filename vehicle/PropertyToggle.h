#pragma once
// Switches a vehicle between the steering presets: 0 "Normal Steering", 1 "Skid Steering",
// 2 "Crab Steering" (SteeringMode). It sets the VehicleBody on its object when enabled and
// whenever the preset changes.

#include <string_view>

#include "engine/core/Component.h"

namespace vehicle {

class PropertyToggle final : public engine::Component {
public:
    /// Current preset, 0..2.
    int Preset() const { return preset_; }
    /// Out-of-range presets wrap into 0..2.
    void SetPreset(int preset);
    /// The next preset (2 goes back to 0); what a toggle button calls.
    void NextPreset();
    /// "Normal Steering", "Skid Steering" or "Crab Steering".
    std::string_view PresetName() const;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("NextPreset", &PropertyToggle::NextPreset);
        t.Add("SetPreset", &PropertyToggle::SetPreset);
    }

    void OnEnable() override;

private:
    void Apply();
    int preset_ = 0;
};

}  // namespace vehicle
