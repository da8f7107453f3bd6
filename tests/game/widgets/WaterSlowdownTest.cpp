// The water zone: a body tagged "Player" entering at 20 m/s keeps 19.4 in the entry step,
// then 3 % less each physics step while gaining 0.5 m/s upwards, gets one step's slowdown
// back on leaving, and sets off the splash and its sound; other bodies pass untouched; a real
// car driven into the water slows down and floats up.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/widgets/WaterSlowdown.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class WaterSlowdownTest : public VehicleFixture {
protected:
    /// A water trigger 10 m long along z from z = 20, with its effect and sound.
    WaterSlowdown& Water(float height = 4.0f) {
        SceneObject& zone = SceneObject::Create("Water");
        zone.SetActive(false);
        zone.GetTransform().SetPosition({0, height * 0.5f, 25});
        auto& box = zone.AddComponent<BoxCollider>();
        box.SetSize({20, height, 10});
        box.SetTrigger(true);
        auto& water = zone.AddComponent<WaterSlowdown>();
        water.algaeBloom = &SceneObject::Create("Splash", zone).AddComponent<ParticleSystem>();
        water.algaeBloom->settings.playOnEnable = false;
        water.algaeBloom->settings.looping = false;
        auto& audio = zone.AddComponent<AudioSource>();
        clip = AudioClip::FromSamples("Splash", std::vector<int16_t>(22050, 1000), 22050, 1);
        audio.SetClip(clip.get());
        water.waterEnterAudio = &audio;
        zone.SetActive(true);
        return water;
    }

    /// A floating box moving along +z at `speed` (no gravity), tagged `tag`.
    Rigidbody& Box(const char* tag, float speed) {
        SceneObject& o = SceneObject::Create("Box");
        o.SetTag(tag);
        o.GetTransform().SetPosition({0, 1, 18});
        o.AddComponent<BoxCollider>().SetSize({1, 1, 1});
        auto& body = o.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity({0, 0, speed});
        return body;
    }

    std::unique_ptr<AudioClip> clip;
};

TEST_F(WaterSlowdownTest, SlowsAndBuoysABodyEachStepAndGivesOneStepBackOnLeaving) {
    WaterSlowdown& water = Water();
    Rigidbody& body = Box("Player", 20.0f);
    // Steps until the entry.
    int guard = 0;
    while (!water.slowdownTargerRB && guard++ < 50) Steps(1);
    ASSERT_EQ(water.slowdownTargerRB.Get(), &body);
    EXPECT_FLOAT_EQ(body.Velocity().z, 19.4f);
    EXPECT_FLOAT_EQ(body.Velocity().y, 0.0f);
    EXPECT_TRUE(water.algaeBloom->IsPlaying());
    EXPECT_LT(Vector3::Distance(water.algaeBloom->GetTransform().Position(), body.GetTransform().Position()), 1.0f);
    EXPECT_TRUE(water.waterEnterAudio->IsPlaying());

    Vector3 v = body.Velocity();
    for (int i = 0; i < 5; ++i) {
        Steps(1);
        v = v * 0.97f + Vector3(0, 0.5f, 0);
        EXPECT_NEAR(body.Velocity().z, v.z, 1e-3f);
        EXPECT_NEAR(body.Velocity().y, v.y, 1e-3f);
    }
    // Out through the top (the box is 4 m high): in the step it leaves, one step's slowdown
    // is given back, and nothing changes it after.
    body.SetVelocity({0, 20, 0});
    std::vector<float> rising;
    guard = 0;
    while (body.GetTransform().Position().y < 7.0f && guard++ < 50) {
        Steps(1);
        rising.push_back(body.Velocity().y);
    }
    const float out = rising.back();
    size_t last = rising.size() - 1;
    while (last > 0 && std::fabs(rising[last] - out) < 1e-4f) --last;
    EXPECT_NEAR(out, rising[last] / 0.97f, 1e-3f);
}

TEST_F(WaterSlowdownTest, OnlyThePlayerIsSlowed) {
    WaterSlowdown& water = Water();
    Rigidbody& body = Box("Untagged", 20.0f);
    Seconds(1.0f);
    EXPECT_FALSE(water.slowdownTargerRB);
    EXPECT_FLOAT_EQ(body.Velocity().z, 20.0f);
    EXPECT_FALSE(water.algaeBloom->IsPlaying());
}

TEST_F(WaterSlowdownTest, ACarDrivenIntoTheWaterSlowsDownAndFloats) {
    FlatGround();
    WaterSlowdown& water = Water(1.2f);
    vehicle::VehicleBody& car = Car("sedan");
    car.Owner().SetTag("Player");
    car.SetAccel(1.0f);
    float speedAtEntry = 0.0f, slowest = 100.0f, highest = 0.0f;
    const float restHeight = car.GetTransform().Position().y;
    for (int i = 0; i < 400 && car.GetTransform().Position().z < 30.0f; ++i) {
        Steps(1);
        if (water.slowdownTargerRB && speedAtEntry == 0.0f) speedAtEntry = car.ForwardSpeed();
        if (speedAtEntry == 0.0f) continue;
        slowest = std::min(slowest, car.ForwardSpeed());
        highest = std::max(highest, car.GetTransform().Position().y);
    }
    ASSERT_GT(speedAtEntry, 8.0f);  // at full throttle
    EXPECT_LT(slowest, speedAtEntry * 0.5f);
    EXPECT_GT(highest, restHeight + 0.3f);  // lifted off its wheels
}

}  // namespace
