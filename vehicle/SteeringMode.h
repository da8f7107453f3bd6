#pragma once
// How a vehicle turns: the three presets of the property toggle.

#include <string_view>

namespace vehicle {

enum class SteeringMode {
    Normal = 0,  ///< the steered wheels (the front ones) turn
    Skid = 1,    ///< no wheel turns; the left and right sides are driven apart, as a tank does
    Crab = 2,    ///< front and rear wheels turn the same way, so the vehicle moves sideways
};

/// "Normal Steering", "Skid Steering", "Crab Steering".
std::string_view EnumName(SteeringMode mode);

}  // namespace vehicle
