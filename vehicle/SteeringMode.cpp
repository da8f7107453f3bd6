/*
 * Maps each steering preset to its display name; a value cast from outside the three gives an
 * empty view.
 */
#include "vehicle/SteeringMode.h"

namespace vehicle {

std::string_view EnumName(SteeringMode mode) {
    switch (mode) {
        case SteeringMode::Normal:
            return "Normal Steering";
        case SteeringMode::Skid:
            return "Skid Steering";
        case SteeringMode::Crab:
            return "Crab Steering";
    }
    return {};
}

}  // namespace vehicle
