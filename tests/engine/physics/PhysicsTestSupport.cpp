/*
 * Records physics callbacks as a list of events and builds the small scenes that produce them. The
 * fixture adds the physics world to the engine, its shape helpers place colliders in it, and a log
 * attached to an object appends one event per callback. Tests then step the engine and query the
 * log by hook name.
 */
#include "tests/engine/physics/PhysicsTestSupport.h"

#include "engine/core/AssetStore.h"
#include "engine/core/Time.h"

namespace testing_support {

using namespace engine;

void ContactLog::Add(const char* hook, Collider& other) {
    PhysicsEvent e;
    e.hook = hook;
    e.other = other.Owner().Name();
    e.time = Engine::Current().GameTimeExact();
    e.delta = Time::DeltaTime();
    events.push_back(std::move(e));
}

void ContactLog::Add(const char* hook, const Collision& c) {
    PhysicsEvent e;
    e.hook = hook;
    // The collider can be null here, and the name is then left empty.
    e.other = c.GetCollider() ? c.GetCollider()->Owner().Name() : std::string();
    e.time = Engine::Current().GameTimeExact();
    e.delta = Time::DeltaTime();
    e.collision = c;
    // Looks only on the log's own object, so a log on a child collider leaves the velocity unset.
    if (auto* rb = GetComponent<Rigidbody>()) e.velocity = rb->Velocity();
    events.push_back(std::move(e));
}

void ContactLog::OnJointBreak(float force) {
    PhysicsEvent e;
    e.hook = "JointBreak";
    e.time = Engine::Current().GameTimeExact();
    e.breakForce = force;
    events.push_back(std::move(e));
}

int ContactLog::Count(std::string_view hook) const {
    int n = 0;
    for (const auto& e : events)
        if (e.hook == hook) ++n;
    return n;
}

std::vector<std::string> ContactLog::Sequence() const {
    std::vector<std::string> out;
    // Merges only adjacent repeats: Enter, Stay, Stay, Exit gives three entries, while a later
    // second Enter is kept.
    for (const auto& e : events)
        if (out.empty() || out.back() != e.hook) out.push_back(e.hook);
    return out;
}

// The pointer refers into events, so appending or clearing can invalidate it; null when nothing
// matches.
const PhysicsEvent* ContactLog::First(std::string_view hook) const {
    for (const auto& e : events)
        if (e.hook == hook) return &e;
    return nullptr;
}

Mesh& CubeMesh(float half) {
    Mesh& m = Engine::Current().Assets().Create<Mesh>("Cube");
    std::vector<Vector3> v;
    // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 is (half, -half, half).
    for (int i = 0; i < 8; ++i) v.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    m.SetVertices(v);
    m.SetIndexBuffer({0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
    m.SetSubMeshCount(1);
    m.SetSubMesh(0, {0, 36});
    m.RecalculateBounds();
    return m;
}

PhysicsFixture::PhysicsFixture() {
    engine->SetFixedDeltaTime(kStep);
    physics = &engine->AddModule<PhysicsWorld>();
}

SceneObject& PhysicsFixture::Box(const std::string& name, Vector3 position, Vector3 size, float mass) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<BoxCollider>().SetSize(size);
    // Without a positive mass there is no Rigidbody, leaving a static collider.
    if (mass > 0) o.AddComponent<Rigidbody>().SetMass(mass);
    return o;
}

SceneObject& PhysicsFixture::Sphere(const std::string& name, Vector3 position, float radius, float mass) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<SphereCollider>().SetRadius(radius);
    if (mass > 0) o.AddComponent<Rigidbody>().SetMass(mass);
    return o;
}

// Centred at -0.5 and 1 high, so the top face lies at y = 0.
SceneObject& PhysicsFixture::Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

}  // namespace testing_support
