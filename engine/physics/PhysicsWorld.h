#pragma once
// The physics module: rigid bodies, colliders, triggers and joints simulated on Bullet, with
// contact and trigger callbacks, queries and the per-layer collision matrix. Add it to the
// engine once, before objects with physics components become active:
//     engine.AddModule<engine::PhysicsWorld>();
// Each fixed step (after the OnFixedUpdate callbacks) it simulates, writes the bodies' poses
// to their transforms, breaks overloaded joints and then delivers the callbacks; the rules
// are written down in engine/physics/README.md. Game code reaches it through `Physics`.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace detail {
class WorldImpl;
}

struct PhysicsSettings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};  ///< m/s²
    bool queriesHitTriggers = true;       ///< what QueryTriggerInteraction::UseGlobal means
    int solverIterations = 10;            ///< constraint solver passes per step
};

/// Wall-clock seconds spent in the parts of the last fixed step, for profiling.
struct PhysicsStepTimings {
    double sync = 0;       ///< transforms and settings pushed to the simulation
    double simulate = 0;   ///< the library's own step
    double writeBack = 0;  ///< simulated poses written to transforms
    double joints = 0;     ///< break checks and OnJointBreak
    double contacts = 0;   ///< contact pairs gathered and matched with the previous step
    double callbacks = 0;  ///< trigger and collision callbacks delivered
    double Total() const { return sync + simulate + writeBack + joints + contacts + callbacks; }
};

class PhysicsWorld final : public EngineModule {
public:
    explicit PhysicsWorld(PhysicsSettings settings = {});
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The module of the current engine, nullptr when it has none.
    static PhysicsWorld* Current();

    std::string_view ModuleName() const override { return "Physics"; }
    void FixedStep(float fixedDeltaSeconds) override;
    void EndFrame() override;

    Vector3 Gravity() const;
    /// Applies to every body at once (waking them).
    void SetGravity(Vector3 gravity);
    bool QueriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);

    /// Colliders on these two layers stop (or start again) touching and triggering each other.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // ---- queries: they see every change made so far, in this frame too ----
    /// Nearest collider hit by a ray within `maxDistance` metres; `direction` need not be unit.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                 float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Nearest collider on the segment from `start` to `end`.
    bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr, uint32_t layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Colliders overlapping a box (centre, half extents, rotation), in the order found. The
    /// pointers are valid until something is destroyed.
    std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                      Quaternion orientation = Quaternion::Identity,
                                      uint32_t layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider a box meets when swept from `center` along `direction` for up to
    /// `maxDistance` metres, one hit each, nearest first. A collider the box overlaps at the
    /// start is reported at distance 0 with the normal facing against `direction`.
    std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                       Quaternion orientation = Quaternion::Identity,
                                       float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Pushes transforms moved by code to the simulation now (queries and steps do it anyway).
    void SyncTransforms();

    // ---- inspection ----
    int BodyCount() const;
    /// Colliders in the world with a shape.
    int ColliderCount() const;
    int JointCount() const;
    const PhysicsStepTimings& LastStepTimings() const;

    /// For engine-side packages through engine/physics/BulletInterop.h only.
    detail::WorldImpl& Impl() { return *impl_; }

private:
    std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace engine
