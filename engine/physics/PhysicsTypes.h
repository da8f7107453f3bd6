#pragma once
// Small records and enumerations shared by the physics components and queries.

#include <cstdint>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// Every layer bit set: the default mask of queries.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

/// How Rigidbody::AddForce, AddTorque and AddForceAtPosition read their vector.
enum class ForceMode {
    Force,           ///< newtons (newton-metres for torque), spread over the next fixed step
    Acceleration,    ///< m/s² (rad/s²), spread over the next fixed step, mass ignored
    Impulse,         ///< newton-seconds, applied at once
    VelocityChange,  ///< m/s (rad/s), applied at once, mass ignored
};

/// Axes along which a body may not move or about which it may not turn. The axes are world
/// axes. Combine with |.
enum class RigidbodyConstraints : uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
/// True when every axis of `flags` is frozen in `set`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (set & flags) == flags;
}

/// Whether a query reports trigger colliders. UseGlobal follows the world's setting, which
/// is to report them.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

/// How the friction or bounciness of two touching colliders combine. When the two ask for
/// different rules, the later one in this list wins.
enum class PhysicsCombine { Average, Minimum, Multiply, Maximum };

/// Surface of a collider. A value: copying a collider's material copies these numbers.
struct PhysicsMaterial {
    float friction = 0.6f;    ///< Coulomb coefficient, 0 = ice
    float bounciness = 0.0f;  ///< 0 = no bounce, 1 = no energy lost
    PhysicsCombine frictionCombine = PhysicsCombine::Average;
    PhysicsCombine bounceCombine = PhysicsCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
};

/// One hit of a ray, line or box cast. The collider pointer is valid until something is
/// destroyed; keep a Ref<Collider> to hold on to it.
struct RaycastHit {
    Vector3 point;        ///< world position of the hit, metres
    Vector3 normal;       ///< unit surface normal at the hit, pointing back at the caster
    float distance = 0;   ///< metres along the cast
    Collider* collider = nullptr;

    /// The body the hit collider belongs to, nullptr for a static collider.
    Rigidbody* GetRigidbody() const;
    /// The hit collider's object.
    SceneObject* GetObject() const;
};

}  // namespace engine
