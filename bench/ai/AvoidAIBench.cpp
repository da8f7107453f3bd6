// Eight fleeing drivers and the player: the drivers' own work per fixed step (the view check
// through the engine's line query and the steering decisions), without the vehicle physics,
// against the vehicle package's follow driver doing its work for the same eight cars.
//
//   BM_AvoidAI8: eight offroaders with AvoidAI round the player's sedan on flat ground with
//     view-blocking walls between some of them; four drive away from the player (within
//     avoidDistance), four wait beyond it. One iteration is one fixed step's decisions of all
//     eight (their OnFixedUpdate), the world standing still.
//   BM_FollowDriver8: the same eight cars, each with the package's follow driver on a loop
//     of waypoints; one iteration is the eight drivers' OnFixedUpdate.
//
// The scene first runs two seconds of real frames so every driver has started and its car
// stands on its wheels; the cars are then given a speed, so none of them counts as stuck.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/ai/AvoidAI.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleBuilder.h"
#include "vehicle/Waypoint.h"

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCars = 8;
constexpr int kViewBlockLayer = 10;

struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<Component*> drivers;
    std::vector<vehicle::VehicleBody*> cars;
};

void Ground() {
    SceneObject& o = SceneObject::Create("Ground");
    o.GetTransform().SetPosition({0, -0.5f, 0});
    o.AddComponent<BoxCollider>().SetSize({600, 1, 600});
}

void Wall(Vector3 at, float yaw) {
    SceneObject& o = SceneObject::Create("Wall");
    o.SetLayer(kViewBlockLayer);
    o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    o.AddComponent<BoxCollider>().SetSize({8, 3, 0.5f});
}

/// The cars on a circle round the player: the even ones 25 m out, the odd ones 60 m.
template <class AddDriver>
Scene Build(AddDriver addDriver) {
    Scene s;
    s.engine = std::make_unique<Engine>();
    s.engine->SetFixedDeltaTime(kStep);
    s.engine->AddModule<PhysicsWorld>();
    if (Layers::LayerToName(kViewBlockLayer).empty()) Layers::SetLayerName(kViewBlockLayer, "ViewBlock");
    Ground();
    SceneObject* player = vehicle::VehicleBuilder::CreateFromAsset("sedan", {0, 0.2f, 0});
    player->SetTag("Player");
    for (int i = 0; i < kCars; ++i) {
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kCars;
        const float radius = i % 2 == 0 ? 25.0f : 60.0f;
        const Vector3 at{radius * std::sin(angle), 0.2f, radius * std::cos(angle)};
        SceneObject* car =
            vehicle::VehicleBuilder::CreateFromAsset("offroader", at, Quaternion::Euler(0, angle * 57.29578f, 0));
        car->SetTag("AviodAI");
        if (i % 4 == 1) Wall(at * 0.8f, angle * 57.29578f);  // some hide the player
        s.cars.push_back(car->GetComponent<vehicle::VehicleBody>());
        s.drivers.push_back(&addDriver(*car, i));
    }
    s.engine->RunFrames(150, kStep);  // past the drivers' two-second start-up
    for (vehicle::VehicleBody* car : s.cars) car->Body()->SetVelocity(car->Forward() * 12.0f);
    return s;
}

void Run(benchmark::State& state, Scene& s) {
    for (auto _ : state)
        for (Component* driver : s.drivers) driver->OnFixedUpdate();
    state.counters["drivers"] = static_cast<double>(s.drivers.size());
}

void BM_AvoidAI8(benchmark::State& state) {
    Scene s = Build([](SceneObject& car, int) -> Component& {
        auto& ai = car.AddComponent<AvoidAI>();
        ai.avoidDistance = 40.0f;
        ai.viewBlockMask = Layers::Bit(kViewBlockLayer);
        return ai;
    });
    int close = 0;
    for (Component* d : s.drivers) close += static_cast<AvoidAI*>(d)->close ? 1 : 0;
    Run(state, s);
    state.counters["fleeing"] = close;
}
BENCHMARK(BM_AvoidAI8);

void BM_FollowDriver8(benchmark::State& state) {
    std::vector<vehicle::Waypoint*> loop;
    Scene s = Build([&loop](SceneObject& car, int) -> Component& {
        if (loop.empty()) {
            for (int k = 0; k < 12; ++k) {
                const float a = 2.0f * 3.14159265f * static_cast<float>(k) / 12.0f;
                SceneObject& o = SceneObject::Create("Waypoint");
                o.GetTransform().SetPosition({90 * std::sin(a), 0, 90 * std::cos(a)});
                loop.push_back(&o.AddComponent<vehicle::Waypoint>());
            }
            for (size_t k = 0; k < loop.size(); ++k) loop[k]->nextPoint = loop[(k + 1) % loop.size()];
        }
        auto& driver = car.AddComponent<vehicle::FollowDriver>();
        driver.target = loop[0];
        return driver;
    });
    Run(state, s);
}
BENCHMARK(BM_FollowDriver8);

}  // namespace
