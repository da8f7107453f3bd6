/*
 * Turns a slip of either sign into a grip coefficient along a three-part curve.
 */
#include "engine/physics/WheelTypes.h"

#include <cmath>

namespace engine {

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float grip;
    if (s <= extremumSlip) {
        grip = extremumSlip > 0.0f ? extremumValue * (s / extremumSlip) : extremumValue;
    } else if (s < asymptoteSlip) {
        // With the default curve, slip 0.5 gives t = 0.5 and a grip of 0.8.
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        grip = extremumValue + (asymptoteValue - extremumValue) * t;
    } else {
        grip = asymptoteValue;
    }
    return grip * stiffness;
}

}  // namespace engine
