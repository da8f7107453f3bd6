#pragma once
// One point of a waypoint chain: where a driver heads next (`nextPoint`), how near counts as
// reached (`radius`), and the speed factor to drive at from here on (`speed`, 0..1 of the
// driver's speed). A closed loop is a chain whose last point leads back to the first.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vehicle {

class Waypoint final : public engine::Component {
public:
    engine::Ref<Waypoint> nextPoint;
    float radius = 6.0f;  ///< metres
    float speed = 1.0f;   ///< 0..1
};

}  // namespace vehicle
