#pragma once
// Base of the joints (FixedJoint is the one kind so far): ties the body on this object to a connected body, or to the world when
// there is none. A joint breaks when the force it has to apply exceeds its break force (or
// its torque the break torque): it is removed from its object right after the step, and the
// object's components get OnJointBreak first.
//
// The joint needs a Rigidbody on its own object. It acts while its object is active and both
// bodies are in the world; it holds the relative pose the bodies had each time it (re)starts
// acting. A joint whose connected body was destroyed holds nothing.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/core/NotCopied.h"

namespace engine {

class Rigidbody;

namespace detail {
struct JointProxy;
class WorldImpl;
}  // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    /// nullptr: tied to the world (or the connected body was destroyed).
    Rigidbody* ConnectedBody() const { return connected_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    /// Newtons; infinity (the default) never breaks.
    float BreakForce() const { return breakForce_; }
    void SetBreakForce(float newtons);
    /// Newton-metres; infinity (the default) never breaks.
    float BreakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    /// Whether the two tied bodies still collide with each other (default false).
    bool EnableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool enable);

    /// Force and torque the joint applied to its own body in the last step (N, N·m).
    Vector3 CurrentForce() const;
    Vector3 CurrentTorque() const;
    /// Acting on the bodies now.
    bool IsActing() const;

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

protected:
    Joint() = default;
    Joint(const Joint&) = default;

private:
    friend class detail::WorldImpl;
    void Changed();

    Ref<Rigidbody> connected_;
    bool connectedSet_ = false;  ///< a body was given (it may have been destroyed since)
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    NotCopied<detail::JointProxy*> proxy_;
};

}  // namespace engine
