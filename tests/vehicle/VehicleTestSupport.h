#pragma once
// Vehicle suites: a fresh engine with the physics module per test, frames of exactly one
// fixed step (0.02 s), flat ground and ramps, and cars built from the tuning assets.

#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/EngineFixture.h"
#include "vehicle/VehicleBody.h"

namespace testing_support {

class VehicleFixture : public EngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    VehicleFixture();
    /// Throws the engine away and starts a fresh one with the physics module (clean process
    /// state too): a second, independent run within one test.
    void NewWorld();
    /// Runs frames of one fixed step each.
    void Steps(int count) { Step(count, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    /// A static slab `size` metres square whose top face is at y = 0, centred on the origin.
    engine::SceneObject& FlatGround(float size = 1000.0f);
    /// A static wedge ramp (a tilted box) rising along +z from `foot` to `height` over `length`.
    engine::SceneObject& Ramp(engine::Vector3 foot, float length, float height, float width = 8.0f);
    /// A car from content/data/vehicles/<asset>.json standing at `position` facing +z, settled
    /// on its wheels for half a second.
    vehicle::VehicleBody& Car(std::string_view asset, engine::Vector3 position = {0, 0.2f, 0},
                              float headingDegrees = 0.0f);

    /// Yaw in degrees about +y (0 facing +z, 90 facing +x).
    static float Heading(const vehicle::VehicleBody& car);

    engine::PhysicsWorld* physics = nullptr;
};

}  // namespace testing_support
