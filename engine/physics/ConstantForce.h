#pragma once
// Pushes and turns the Rigidbody of its object by the same amounts every fixed step, in world
// axes and in the object's own axes.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

class ConstantForce final : public Component {
public:
    /// Newtons, world axes.
    Vector3 force;
    /// Newtons, the object's axes.
    Vector3 relativeForce;
    /// Newton-metres, world axes.
    Vector3 torque;
    /// Newton-metres, the object's axes.
    Vector3 relativeTorque;

    void OnFixedUpdate() override;
};

}  // namespace engine
