/*
 * Sets up the world that the vehicle tests drive in. The engine's fixed step is set to the same
 * kStep that the frame helpers use, so one frame advances physics by one step. A test lays its
 * ground first and then asks for a car, which is given half a second to settle before it is handed
 * over.
 */
#include "tests/vehicle/VehicleTestSupport.h"

#include <cmath>

#include "engine/base/ProcessState.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "vehicle/VehicleBuilder.h"

namespace testing_support {

using namespace engine;

VehicleFixture::VehicleFixture() {
    engine->SetFixedDeltaTime(kStep);
    physics = &engine->AddModule<PhysicsWorld>();
}

// The old engine is destroyed before the process state is reset and the new one is made, so two
// engines never overlap. References to objects of the earlier world are invalid afterwards.
void VehicleFixture::NewWorld() {
    engine.reset();
    ProcessState::ResetAll();
    engine = std::make_unique<Engine>();
    engine->SetFixedDeltaTime(kStep);
    physics = &engine->AddModule<PhysicsWorld>();
}

SceneObject& VehicleFixture::FlatGround(float size) {
    SceneObject& o = SceneObject::Create("Ground");
    o.GetTransform().SetPosition({0, -0.5f, 0});
    o.AddComponent<BoxCollider>().SetSize({size, 1, size});
    return o;
}

SceneObject& VehicleFixture::Ramp(Vector3 foot, float length, float height, float width) {
    const float slope = std::atan2(height, length);
    const float run = std::sqrt(length * length + height * height);
    SceneObject& o = SceneObject::Create("Ramp");
    // A thin box whose top face runs from the foot up to the lip; its rotation tips +z up.
    const Quaternion tilt = Quaternion::AngleAxis(-slope * Mathf::Rad2Deg, Vector3::Right);
    const Vector3 alongTop = tilt * Vector3::Forward;
    const Vector3 down = tilt * Vector3::Down;
    // The box centre lies half the sloping length up from the foot and half the 0.5 m thickness
    // below the top face. For length 4 and height 3 the slope is 5 long, so the centre is 2.5
    // along it.
    o.GetTransform().SetPositionAndRotation(foot + alongTop * (run * 0.5f) + down * 0.25f, tilt);
    o.AddComponent<BoxCollider>().SetSize({width, 0.5f, run});
    return o;
}

vehicle::VehicleBody& VehicleFixture::Car(std::string_view asset, Vector3 position, float headingDegrees) {
    SceneObject* root =
        vehicle::VehicleBuilder::CreateFromAsset(asset, position, Quaternion::Euler(0, headingDegrees, 0));
    EXPECT_NE(root, nullptr) << asset;
    Seconds(0.5f);
    return *root->GetComponent<vehicle::VehicleBody>();
}

float VehicleFixture::Heading(const vehicle::VehicleBody& car) {
    const Vector3 f = car.Forward();
    // The result wraps at ±180 degrees, so compare headings near there with care.
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

}  // namespace testing_support
