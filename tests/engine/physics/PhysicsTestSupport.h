#pragma once
// Physics suites: a fresh engine with the physics module per test, frames of exactly one
// fixed step, scene builders, and a component that records every physics callback.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "tests/support/EngineFixture.h"

namespace testing_support {

struct PhysicsEvent {
    std::string hook;   ///< "TriggerEnter", "CollisionStay", "JointBreak", ...
    std::string other;  ///< the other collider's object name ("" for joint breaks)
    double time = 0;    ///< fixed-step clock at the callback
    float delta = 0;    ///< the frame delta read inside the callback
    engine::Collision collision;
    float breakForce = 0;
    engine::Vector3 velocity;  ///< the receiving object's body velocity at the callback
};

/// Records the physics callbacks its object receives.
class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { Add("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Add("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }
    void OnJointBreak(float force) override;

    int Count(std::string_view hook) const;
    /// Hooks in order with runs of the same hook collapsed: {"TriggerEnter", "TriggerStay", ...}.
    std::vector<std::string> Sequence() const;
    const PhysicsEvent* First(std::string_view hook) const;

    std::vector<PhysicsEvent> events;

private:
    void Add(const char* hook, engine::Collider& other);
    void Add(const char* hook, const engine::Collision& c);
};

/// A cube mesh of half size `half` around the origin (8 vertices, 12 triangles), made in the
/// current engine's asset store.
engine::Mesh& CubeMesh(float half);

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    PhysicsFixture();
    /// Runs frames of one fixed step each.
    void Steps(int count) { Step(count, kStep); }

    /// A box object; with `mass` > 0 it gets a dynamic Rigidbody.
    engine::SceneObject& Box(const std::string& name, engine::Vector3 position, engine::Vector3 size = engine::Vector3::One,
                             float mass = 0.0f);
    engine::SceneObject& Sphere(const std::string& name, engine::Vector3 position, float radius, float mass = 0.0f);
    /// A static 40 x 1 x 40 slab whose top face is at y = 0.
    engine::SceneObject& Ground();
    static engine::Rigidbody& BodyOf(engine::SceneObject& o) { return *o.GetComponent<engine::Rigidbody>(); }

    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace testing_support
