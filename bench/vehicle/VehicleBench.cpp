// One car on a triangle-mesh track, one fixed step, against the same car as a raw Bullet
// raycast vehicle stepped in the same run.
//
//   BM_VehicleStep/ours: the sedan of content/data/vehicles/sedan.json built by
//     VehicleBuilder (body, four raycast wheels, engine, gearbox, assist, flip control, stunt
//     detector), on a MeshCollider track, driven round a circle at 10 m/s with half steering.
//     One iteration is one engine frame of exactly one fixed step: the components' fixed
//     updates, the physics step with the wheels, the frame's other passes.
//   BM_VehicleStep/raw_bullet: a btRaycastVehicle with the same chassis boxes, mass, centre
//     of mass, wheel positions, radius and suspension travel on the same triangles, driven at
//     the same speed round a circle; one iteration is one stepSimulation of the same length.
//
// A car that wanders 120 m from the middle is put back, outside the timing.
//
// Both worlds use the same Bullet configuration (broadphase, solver passes, gravity, no
// sleeping). The counters show that both cars are driving on their wheels.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/VehicleTuning.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kWarmUpSteps = 150;
constexpr float kTrackSize = 400.0f;  ///< metres square
constexpr int kTrackCells = 100;      ///< per side: 20,000 triangles
constexpr float kCruise = 10.0f;      ///< m/s both cars hold on their circle
constexpr float kSteer = 0.5f;        ///< share of full steering
constexpr float kRecentre = 120.0f;   ///< metres from the middle at which a car is put back

// Throttle that holds the cruising speed.
float Throttle(float speed) { return std::clamp((kCruise - speed) * 0.5f + 0.3f, 0.0f, 1.0f); }

struct Track {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

// A gently rolling grid (a few centimetres of relief), so the wheels meet sloped triangles.
Track MakeTrack() {
    Track t;
    const float cell = kTrackSize / kTrackCells;
    for (int z = 0; z <= kTrackCells; ++z)
        for (int x = 0; x <= kTrackCells; ++x) {
            const float px = x * cell - kTrackSize * 0.5f;
            const float pz = z * cell - kTrackSize * 0.5f;
            t.vertices.push_back({px, 0.05f * std::sin(px * 0.3f) * std::cos(pz * 0.2f), pz});
        }
    for (int z = 0; z < kTrackCells; ++z)
        for (int x = 0; x < kTrackCells; ++x) {
            const uint32_t a = static_cast<uint32_t>(z * (kTrackCells + 1) + x);
            const uint32_t b = a + 1;
            const uint32_t c = a + kTrackCells + 1;
            const uint32_t d = c + 1;
            t.indices.insert(t.indices.end(), {a, c, b, b, c, d});
        }
    return t;
}

const vehicle::VehicleTuning& Sedan() {
    static const vehicle::VehicleTuning tuning = *vehicle::VehicleTuning::Load("sedan");
    return tuning;
}

// ---- ours ----

struct OurScene {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    vehicle::VehicleBody* car = nullptr;

    OurScene() {
        engine->SetFixedDeltaTime(kStep);
        engine->AddModule<PhysicsWorld>();
        const Track track = MakeTrack();
        Mesh& mesh = engine->Assets().Create<Mesh>("Track");
        mesh.SetVertices(track.vertices);
        mesh.SetIndexBuffer(track.indices);
        mesh.SetSubMeshCount(1);
        mesh.SetSubMesh(0, {0, static_cast<int>(track.indices.size())});
        mesh.RecalculateBounds();
        SceneObject& ground = SceneObject::Create("Track");
        ground.AddComponent<MeshCollider>().SetSharedMesh(&mesh);
        SceneObject* root = vehicle::VehicleBuilder::Create(Sedan(), {0, 0.3f, 0});
        car = root->GetComponent<vehicle::VehicleBody>();
        root->GetComponent<Rigidbody>()->SetSleepThreshold(0);
        car->SetSteer(kSteer);
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    void Step() {
        car->SetAccel(Throttle(car->ForwardSpeed()));
        engine->Tick(kStep);
    }
    bool Far() const { return car->GetTransform().Position().Magnitude() > kRecentre; }
    void Recentre() { car->Teleport({0, 0.1f, 0}, car->GetTransform().Rotation()); }
};

// ---- raw Bullet ----

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Track track = MakeTrack();
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> trackShape;
    std::unique_ptr<btRigidBody> ground;  ///< static; the raycaster stands only on rigid bodies
    std::vector<btBoxShape> boxes;
    btCompoundShape chassisShape{false};
    std::unique_ptr<btRigidBody> chassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> car;

    RawScene() {
        const vehicle::VehicleTuning& t = Sedan();
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = 10;

        triangles = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(track.indices.size() / 3), reinterpret_cast<int*>(track.indices.data()),
            static_cast<int>(3 * sizeof(uint32_t)), static_cast<int>(track.vertices.size()),
            reinterpret_cast<btScalar*>(track.vertices.data()), static_cast<int>(sizeof(Vector3)));
        trackShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        ground = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, trackShape.get(), btVector3(0, 0, 0)));
        world.addRigidBody(ground.get(), btBroadphaseProxy::StaticFilter,
                           btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);

        // The chassis boxes around the tuning's centre of mass, as the engine builds them.
        const btVector3 com(t.centerOfMass[0], t.centerOfMass[1], t.centerOfMass[2]);
        boxes.reserve(t.chassis.size());
        for (const auto& b : t.chassis) {
            boxes.emplace_back(btVector3(b.size[0], b.size[1], b.size[2]) * 0.5f);
            chassisShape.addChildShape(
                btTransform(btQuaternion::getIdentity(), btVector3(b.center[0], b.center[1], b.center[2]) - com),
                &boxes.back());
        }
        btVector3 inertia;
        chassisShape.calculateLocalInertia(t.mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(t.mass, nullptr, &chassisShape, inertia);
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0) + com);
        chassis = std::make_unique<btRigidBody>(info);
        chassis->setDamping(0, 1 - std::exp(-0.05f));
        chassis->forceActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);

        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = t.suspension.spring / t.mass;
        tuning.m_suspensionDamping = t.suspension.damper / t.mass;
        tuning.m_suspensionCompression = t.suspension.damper / t.mass;
        tuning.m_maxSuspensionTravelCm = t.suspension.travel * 100.0f;
        tuning.m_frictionSlip = t.grip.forward.extremumValue;
        tuning.m_maxSuspensionForce = 1e6f;
        car = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), raycaster.get());
        car->setCoordinateSystem(0, 1, 2);
        for (const auto& w : t.wheels) {
            const btVector3 mount = btVector3(w.position[0], w.position[1], w.position[2]) - com;
            btWheelInfo& wheel = car->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), t.suspension.travel,
                                               w.radius, tuning, w.steer);
            wheel.m_rollInfluence = t.grip.rollInfluence;
        }
        world.addAction(car.get());
        for (int i = 0; i < kWarmUpSteps; ++i) Step();
    }
    ~RawScene() {
        world.removeAction(car.get());
        world.removeRigidBody(chassis.get());
        world.removeRigidBody(ground.get());
    }
    void Step() {
        // The same cruise on the rear wheels and a steady angle on the front, as ours drives.
        const float force = Throttle(car->getCurrentSpeedKmHour() / 3.6f) * 3000.0f;
        for (int i = 0; i < car->getNumWheels(); ++i) {
            const auto& w = Sedan().wheels[static_cast<size_t>(i)];
            car->applyEngineForce(w.drive ? force : 0.0f, i);
            car->setSteeringValue(w.steer ? 0.1f : 0.0f, i);
        }
        world.stepSimulation(kStep, 0, kStep);
    }
    bool Far() const { return chassis->getCenterOfMassPosition().length() > kRecentre; }
    void Recentre() {
        btTransform t = chassis->getCenterOfMassTransform();
        t.setOrigin(btVector3(0, 0.6f, 0));
        chassis->setCenterOfMassTransform(t);
    }
    int Grounded() const {
        int n = 0;
        for (int i = 0; i < car->getNumWheels(); ++i) n += car->getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
        return n;
    }
};

// Runs the steps; a car that drove far from the middle is put back outside the timing.
template <class Scene>
void Run(benchmark::State& state, Scene& scene) {
    for (auto _ : state) {
        scene.Step();
        if (scene.Far()) {
            state.PauseTiming();
            scene.Recentre();
            state.ResumeTiming();
        }
    }
}

void BM_VehicleStep_Ours(benchmark::State& state) {
    OurScene scene;
    Run(state, scene);
    state.counters["grounded_wheels"] = scene.car->GroundedWheelCount();
    state.counters["speed_mps"] = scene.car->Speed();
    state.counters["com_height_m"] = scene.car->Body()->WorldCenterOfMass().y;
}

void BM_VehicleStep_RawBullet(benchmark::State& state) {
    RawScene scene;
    Run(state, scene);
    state.counters["grounded_wheels"] = scene.Grounded();
    state.counters["speed_mps"] = scene.chassis->getLinearVelocity().length();
    state.counters["com_height_m"] = scene.chassis->getCenterOfMassPosition().y();
}

}  // namespace

BENCHMARK(BM_VehicleStep_Ours)->Name("BM_VehicleStep/ours");
BENCHMARK(BM_VehicleStep_RawBullet)->Name("BM_VehicleStep/raw_bullet");
