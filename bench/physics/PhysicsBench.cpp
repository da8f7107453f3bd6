// The physics module against the same scenes built with raw Bullet calls, in one executable.
//
//   Settle/*: 1,000 dynamic boxes dropped on a plane, 600 fixed steps (they are all asleep
//     after about 180). Time per run of 600 steps; the module's overhead is Engine / Raw - 1.
//     The engine run adds its parts summed over the run (bullet_ms, sync_ms, ...), and both
//     report the step at which every box sleeps, which shows that they simulated alike.
//   Touching/*: 1,000 boxes resting on a plane and kept awake, each with a component taking
//     OnCollisionStay: 1,000 touching pairs a step. Time per 200 steps; the engine run adds
//     per-step medians of its parts: contacts_ms (pairs matched with the last step) and
//     callbacks_ms (delivery), and beyond_bullet_ms, all of the step outside Bullet's own.
//   Settle_Overhead, Touching_Overhead: the same two scenes, raw and engine runs taken in
//     turn (which goes first alternates), so both sides of each pair see the machine in the
//     same state; `ratio` is the median over the pairs of engine time / raw time (and, with
//     repetitions, the median of that over them), the figure the goal (≤ 1.05) is about, with
//     the two sides' medians beside it. On a shared machine this holds still where the ratio
//     of two separately taken medians drifts with the load.
//   ConvexMeshCollider/N: building the convex collider of a round mesh of N vertices.
//
// Both worlds use the same Bullet configuration (broadphase, solver, gravity, friction, sleep
// thresholds, damping), so the difference is the module's own work.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 600;
constexpr int kTouchingSteps = 200;
constexpr int kBoxes = 1000;

struct BoxPlacement {
    float x, y, z;
    float tiltDegrees;  // about the x axis
};

// 1,000 boxes 2 m apart dropped from 1 to 3 m with different tilts: each tumbles and settles
// on its own. (Boxes piled onto each other form one island whose moment of falling asleep
// depends on the insertion order alone, which would make two runs incomparable.)
std::vector<BoxPlacement> SettleLayout() {
    std::vector<BoxPlacement> out;
    for (int i = 0; i < kBoxes; ++i)
        out.push_back({(i % 40) * 2.0f - 40.0f, 1.0f + (i % 5) * 0.5f, (i / 40) * 2.0f - 25.0f, (i % 7) * 7.0f});
    return out;
}

// One layer of 1,000 boxes resting exactly on the plane.
std::vector<BoxPlacement> TouchingLayout() {
    std::vector<BoxPlacement> out;
    for (int i = 0; i < kBoxes; ++i) out.push_back({(i % 40) * 1.2f - 24.0f, 0.5f, (i / 40) * 1.2f - 15.0f, 0});
    return out;
}

// ---- raw Bullet ----

struct RawWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(60, 0.5f, 60)};
    btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
    btCollisionObject ground;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    RawWorld(const std::vector<BoxPlacement>& boxes, bool sleep) {
        const btScalar friction = std::sqrt(btScalar(0.6));
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        ground.setCollisionShape(&groundShape);
        ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground.setFriction(friction);
        ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        ground.setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(&ground, btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        for (const BoxPlacement& p : boxes) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &boxShape, inertia);
            btQuaternion tilt(btVector3(1, 0, 0), p.tiltDegrees * SIMD_RADS_PER_DEG);
            info.m_startWorldTransform = btTransform(tilt, btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setFriction(friction);
            body->setDamping(0, 1 - std::exp(-0.05f));
            body->setSleepingThresholds(0.1f, 0.1f);
            if (!sleep) body->forceActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            bodies.push_back(std::move(body));
        }
    }
    ~RawWorld() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeCollisionObject(&ground);
    }
};

// ---- the module ----

class StayCounter : public Component {
public:
    static inline int64_t stays = 0;
    void OnCollisionStay(const Collision& c) override { stays += c.ContactCount() > 0 ? 1 : 0; }
};

struct EngineScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    PhysicsWorld* physics = &engine->AddModule<PhysicsWorld>();

    EngineScene(const std::vector<BoxPlacement>& boxes, bool sleep, bool listen) {
        engine->SetFixedDeltaTime(kStep);
        SceneObject& ground = SceneObject::Create("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({120, 1, 120});
        for (const BoxPlacement& p : boxes) {
            SceneObject& o = SceneObject::Create("Box");
            o.GetTransform().SetPositionAndRotation({p.x, p.y, p.z}, Quaternion::Euler(p.tiltDegrees, 0, 0));
            o.AddComponent<BoxCollider>();
            Rigidbody& rb = o.AddComponent<Rigidbody>();
            if (!sleep) rb.SetSleepThreshold(0);
            if (listen) o.AddComponent<StayCounter>();
            bodies.push_back(&rb);
        }
    }
    void Step() { engine->Tick(kStep); }
    int Sleeping() const {
        return static_cast<int>(std::count_if(bodies.begin(), bodies.end(), [](Rigidbody* b) { return b->IsSleeping(); }));
    }
    std::vector<Rigidbody*> bodies;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_Settle_RawBullet(benchmark::State& state) {
    const auto layout = SettleLayout();
    for (auto _ : state) {
        RawWorld raw(layout, true);
        int asleepAt = -1;
        double elapsed = 0;
        for (int i = 0; i < kSettleSteps; ++i) {
            const auto t0 = Clock::now();
            raw.world.stepSimulation(kStep, 0, kStep);
            elapsed += std::chrono::duration<double>(Clock::now() - t0).count();
            // Outside the timing: when every box sleeps, to check both worlds settle alike.
            if (asleepAt < 0 && std::none_of(raw.bodies.begin(), raw.bodies.end(),
                                             [](const auto& b) { return b->isActive(); }))
                asleepAt = i;
        }
        state.SetIterationTime(elapsed);
        state.counters["all_asleep_at_step"] = asleepAt;
    }
    state.counters["steps"] = kSettleSteps;
}

void BM_Settle_Engine(benchmark::State& state) {
    const auto layout = SettleLayout();
    for (auto _ : state) {
        EngineScene scene(layout, true, false);
        int asleepAt = -1;
        double elapsed = 0;
        PhysicsStepTimings sum;
        for (int i = 0; i < kSettleSteps; ++i) {
            const auto t0 = Clock::now();
            scene.Step();
            elapsed += std::chrono::duration<double>(Clock::now() - t0).count();
            const PhysicsStepTimings& t = scene.physics->LastStepTimings();
            sum.sync += t.sync;
            sum.simulate += t.simulate;
            sum.writeBack += t.writeBack;
            sum.contacts += t.contacts;
            sum.callbacks += t.callbacks;
            if (asleepAt < 0 && scene.Sleeping() == kBoxes) asleepAt = i;
        }
        state.SetIterationTime(elapsed);
        state.counters["all_asleep_at_step"] = asleepAt;
        state.counters["bullet_ms"] = sum.simulate * 1e3;
        state.counters["sync_ms"] = sum.sync * 1e3;
        state.counters["writeback_ms"] = sum.writeBack * 1e3;
        state.counters["contacts_ms"] = sum.contacts * 1e3;
        state.counters["callbacks_ms"] = sum.callbacks * 1e3;
    }
    state.counters["steps"] = kSettleSteps;
}

void BM_Touching_RawBullet(benchmark::State& state) {
    const auto layout = TouchingLayout();
    RawWorld raw(layout, false);
    for (int i = 0; i < 50; ++i) raw.world.stepSimulation(kStep, 0, kStep);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTouchingSteps; ++i) raw.world.stepSimulation(kStep, 0, kStep);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["steps"] = kTouchingSteps;
    state.counters["manifolds"] = raw.dispatcher.getNumManifolds();
}

void BM_Touching_Engine(benchmark::State& state) {
    const auto layout = TouchingLayout();
    EngineScene scene(layout, false, true);
    for (int i = 0; i < 50; ++i) scene.Step();
    std::vector<double> beyond, callbacks, contacts, simulate;
    for (auto _ : state) {
        StayCounter::stays = 0;
        const auto t0 = Clock::now();
        for (int i = 0; i < kTouchingSteps; ++i) {
            scene.Step();
            const PhysicsStepTimings& t = scene.physics->LastStepTimings();
            beyond.push_back(t.Total() - t.simulate);
            callbacks.push_back(t.callbacks);
            contacts.push_back(t.contacts);
            simulate.push_back(t.simulate);
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["steps"] = kTouchingSteps;
    state.counters["stays_per_step"] = static_cast<double>(StayCounter::stays) / kTouchingSteps;
    state.counters["beyond_bullet_ms"] = Median(beyond) * 1e3;
    state.counters["callbacks_ms"] = Median(callbacks) * 1e3;
    state.counters["contacts_ms"] = Median(contacts) * 1e3;
    state.counters["bullet_ms"] = Median(simulate) * 1e3;
}

// ---- paired runs ----

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

double RawSettleRun(const std::vector<BoxPlacement>& layout) {
    RawWorld raw(layout, true);
    const auto t0 = Clock::now();
    for (int i = 0; i < kSettleSteps; ++i) raw.world.stepSimulation(kStep, 0, kStep);
    return Since(t0);
}

double EngineSettleRun(const std::vector<BoxPlacement>& layout) {
    EngineScene scene(layout, true, false);
    const auto t0 = Clock::now();
    for (int i = 0; i < kSettleSteps; ++i) scene.Step();
    return Since(t0);
}

// Records a pair of runs per iteration and reports the engine side as the iteration time.
struct Pairs {
    std::vector<double> raw, engine, ratio;
    void Add(benchmark::State& state, double r, double e) {
        raw.push_back(r);
        engine.push_back(e);
        ratio.push_back(e / r);
        state.SetIterationTime(e);
    }
    void Report(benchmark::State& state) const {
        state.counters["raw_ms"] = Median(raw) * 1e3;
        state.counters["engine_ms"] = Median(engine) * 1e3;
        state.counters["ratio"] = Median(ratio);
        state.counters["pairs"] = static_cast<double>(ratio.size());
    }
};

void BM_Settle_Overhead(benchmark::State& state) {
    const auto layout = SettleLayout();
    Pairs pairs;
    bool rawFirst = true;
    for (auto _ : state) {
        double r, e;
        if (rawFirst) {
            r = RawSettleRun(layout);
            e = EngineSettleRun(layout);
        } else {
            e = EngineSettleRun(layout);
            r = RawSettleRun(layout);
        }
        rawFirst = !rawFirst;
        pairs.Add(state, r, e);
    }
    pairs.Report(state);
}

void BM_Touching_Overhead(benchmark::State& state) {
    const auto layout = TouchingLayout();
    RawWorld raw(layout, false);
    EngineScene scene(layout, false, true);
    for (int i = 0; i < 50; ++i) {
        raw.world.stepSimulation(kStep, 0, kStep);
        scene.Step();
    }
    auto rawRun = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTouchingSteps; ++i) raw.world.stepSimulation(kStep, 0, kStep);
        return Since(t0);
    };
    auto engineRun = [&] {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTouchingSteps; ++i) scene.Step();
        return Since(t0);
    };
    Pairs pairs;
    bool rawFirst = true;
    for (auto _ : state) {
        double r, e;
        if (rawFirst) {
            r = rawRun();
            e = engineRun();
        } else {
            e = engineRun();
            r = rawRun();
        }
        rawFirst = !rawFirst;
        pairs.Add(state, r, e);
    }
    pairs.Report(state);
    state.counters["steps"] = kTouchingSteps;
}

// ---- convex mesh colliders ----

// A round mesh: `count` points spread evenly over a sphere of radius 0.5 (every one a corner
// of the exact hull).
std::vector<Vector3> RoundMeshPoints(int count) {
    std::vector<Vector3> out;
    const float golden = Mathf::PI * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        const float h = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const float r = std::sqrt(1.0f - h * h);
        const float a = golden * static_cast<float>(i);
        out.push_back(Vector3{r * std::cos(a), h, r * std::sin(a)} * 0.5f);
    }
    return out;
}

void BM_ConvexMeshCollider(benchmark::State& state) {
    Engine engine;
    Mesh& mesh = engine.Assets().Create<Mesh>("Round");
    mesh.SetVertices(RoundMeshPoints(static_cast<int>(state.range(0))));
    engine.AddModule<PhysicsWorld>();
    SceneObject& o = SceneObject::Create("Prop");
    auto& collider = o.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    o.AddComponent<Rigidbody>();
    for (auto _ : state) {
        collider.SetSharedMesh(&mesh);  // builds the hull
        collider.SetSharedMesh(nullptr);
    }
    state.counters["vertices"] = static_cast<double>(state.range(0));
}

// Repetitions come from --benchmark_repetitions (scripts/bench.sh asks for 5); the paired
// runs' `ratio` is then the median over the repetitions of each one's median pair.
BENCHMARK(BM_Settle_RawBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Settle_Engine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Touching_RawBullet)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Touching_Engine)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Settle_Overhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_Touching_Overhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);
BENCHMARK(BM_ConvexMeshCollider)->Unit(benchmark::kMillisecond)->Arg(1500)->Arg(20000);

}  // namespace
