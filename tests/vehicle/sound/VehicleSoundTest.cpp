// A car from VehicleBuilder with its sound (AddVehicleSound), driven through real frames and
// physics: the engine note follows the revs, the tyres screech in a hand-brake slide, the
// boost rushes while it burns, impacts are as loud as they are hard (heard through the disk
// audio driver), and a water zone's splash follows the entry speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/audio/DiskCapture.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/VehicleEngine.h"
#include "vehicle/sound/BoostSound.h"
#include "vehicle/sound/EngineSound.h"
#include "vehicle/sound/ImpactSound.h"
#include "vehicle/sound/SplashSound.h"
#include "vehicle/sound/TyreScreechSound.h"
#include "vehicle/sound/VehicleSound.h"

namespace {

using namespace engine;
using testing_support::DiskCapture;
using vehicle::VehicleBody;

class VehicleSoundTest : public testing_support::VehicleFixture {
protected:
    void SetUp() override { ASSERT_TRUE(DiskCapture::Use()) << "the disk audio driver is not available"; }

    /// A sedan on flat ground with its whole sound, every clip found.
    VehicleBody& SoundingCar(Vector3 at = {0, 0.2f, 0}) {
        VehicleBody& car = Car("sedan", at);
        EXPECT_TRUE(vehicle::AddVehicleSound(car.Owner()));
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "no audio clip"));
        return car;
    }
    /// A static wall across the z axis whose near face is at `z`.
    void Wall(float z) {
        SceneObject& wall = SceneObject::Create("Wall");
        wall.GetTransform().SetPosition({0, 1, z + 0.5f});
        wall.AddComponent<BoxCollider>().SetSize({30, 2, 1});
    }
};

TEST_F(VehicleSoundTest, TheEngineNoteRisesWithTheEngineSpeed) {
    FlatGround();
    VehicleBody& car = SoundingCar();
    const auto& note = *car.GetComponent<vehicle::EngineSound>();
    const vehicle::VehicleEngine& motor = *car.GetEngine();
    Steps(5);
    ASSERT_TRUE(note.Source()->IsPlaying());  // idling
    EXPECT_NEAR(note.Pitch(), note.idlePitch, 1e-4f);
    const float idleLevel = note.Level();

    car.SetAccel(1);
    std::vector<std::pair<float, float>> revsAndPitch;
    for (int i = 0; i < 40; ++i) {
        Steps(5);
        revsAndPitch.emplace_back(motor.Rpm(), note.Source()->Pitch());
        EXPECT_EQ(note.Source()->Pitch(), note.Pitch());
    }
    // Sorted by engine speed, the pitch never falls (gear changes drop both together).
    std::sort(revsAndPitch.begin(), revsAndPitch.end());
    for (size_t i = 1; i < revsAndPitch.size(); ++i)
        EXPECT_GE(revsAndPitch[i].second, revsAndPitch[i - 1].second) << revsAndPitch[i].first << " rpm";
    EXPECT_GT(revsAndPitch.back().first, 4000.0f);
    EXPECT_GT(revsAndPitch.back().second, 2.5f * note.idlePitch);
    EXPECT_GT(note.Level(), idleLevel + 0.3f);  // full throttle is louder than idling
    EXPECT_TRUE(note.Source()->IsPlaying());
}

TEST_F(VehicleSoundTest, TheTyresScreechInAHandBrakeSlideAndNotWhenRolling) {
    FlatGround();
    VehicleBody& car = SoundingCar();
    const auto& tyres = *car.GetComponent<vehicle::TyreScreechSound>();
    car.SetAccel(1);
    for (int i = 0; i < 1500 && car.ForwardSpeed() < 18.0f; ++i) Steps(1);
    car.SetAccel(0);
    float rolling = 0.0f, turning = 0.0f, sliding = 0.0f;
    for (int i = 0; i < 25; ++i, Steps(1)) rolling = std::max(rolling, tyres.Intensity());
    car.SetSteer(0.5f);
    for (int i = 0; i < 25; ++i, Steps(1)) turning = std::max(turning, tyres.Intensity());
    EXPECT_FALSE(tyres.Source()->IsPlaying());
    car.SetEbrake(1);
    for (int i = 0; i < 40; ++i, Steps(1)) sliding = std::max(sliding, tyres.Intensity());
    EXPECT_EQ(rolling, 0.0f);
    EXPECT_LT(turning, 0.1f);
    EXPECT_GT(sliding, 0.8f);
    EXPECT_TRUE(tyres.Source()->IsPlaying());
    EXPECT_GT(tyres.Level(), 0.8f * tyres.maxVolume);

    car.SetEbrake(0);
    car.SetSteer(0);
    car.SetBrake(1);
    Seconds(3);  // stopped: the squeal dies away and gives its voice back
    EXPECT_EQ(tyres.Intensity(), 0.0f);
    EXPECT_FALSE(tyres.Source()->IsPlaying());
}

TEST_F(VehicleSoundTest, TheBoostRushesWhileTheReserveBurns) {
    FlatGround();
    VehicleBody& car = SoundingCar();
    const auto& rush = *car.GetComponent<vehicle::BoostSound>();
    vehicle::VehicleEngine& motor = *car.GetEngine();
    Steps(5);
    EXPECT_FALSE(rush.Source()->IsPlaying());
    motor.AddBoost(1.0f);  // one second of boost
    car.SetAccel(1);
    car.SetBoost(true);
    Seconds(0.5f);
    EXPECT_TRUE(motor.Boosting());
    EXPECT_TRUE(rush.Source()->IsPlaying());
    EXPECT_GT(rush.Level(), 0.8f * rush.volume);
    Seconds(1.5f);  // the reserve is gone
    EXPECT_FALSE(motor.Boosting());
    EXPECT_FALSE(rush.Source()->IsPlaying());
}

TEST_F(VehicleSoundTest, AHardImpactIsLouderThanASoftOne) {
    FlatGround();
    Wall(30.0f);
    VehicleBody& car = SoundingCar({0, 0.2f, 20});
    // Only the crash: the loops stay quiet so the output is the impact alone.
    for (Component* c : std::vector<Component*>{car.GetComponent<vehicle::EngineSound>(),
                                                car.GetComponent<vehicle::TyreScreechSound>(),
                                                car.GetComponent<vehicle::BoostSound>()})
        c->SetEnabled(false);
    auto& impact = *car.GetComponent<vehicle::ImpactSound>();

    struct Heard {
        float volume;
        bool heavy;
        int peak;
    };
    auto crashAt = [&](float speed) {
        car.Teleport({0, 0.6f, 24}, Quaternion::Identity);
        Seconds(0.5f);
        const int before = impact.PlayedCount();
        const size_t mark = DiskCapture::Mark();
        car.Body()->SetVelocity({0, 0, speed});
        for (int i = 0; i < 150 && impact.PlayedCount() == before; ++i) Steps(1);
        EXPECT_EQ(impact.PlayedCount(), before + 1) << speed << " m/s";
        const int peak = DiskCapture::Since(mark, 0.6f).Peak();
        Seconds(1.0f);  // let it ring out
        return Heard{impact.LastPlayed().volume, impact.LastPlayed().heavy, peak};
    };
    const Heard soft = crashAt(4.0f);
    const Heard hard = crashAt(14.0f);
    EXPECT_LT(soft.volume, 0.5f);
    EXPECT_FALSE(soft.heavy);
    EXPECT_GT(hard.volume, 0.95f);
    EXPECT_TRUE(hard.heavy);
    EXPECT_GT(soft.peak, 1000);
    EXPECT_GT(hard.peak, 2 * soft.peak) << soft.peak << " against " << hard.peak;

    impact.Hit(100.0f);  // a brush far below the threshold: nothing
    EXPECT_EQ(impact.PlayedCount(), 2);
}

/// A pool as the game's water zones make them: a trigger that splashes whatever drives in.
class Pool final : public Component {
public:
    bool splashed = false;
    void OnTriggerEnter(Collider& other) override { splashed = vehicle::SplashSound::PlayFor(other) || splashed; }
};

TEST_F(VehicleSoundTest, TheSplashIsLouderTheFasterTheCarEntersTheWater) {
    std::vector<float> volumes;
    for (float speed : {3.0f, 14.0f}) {
        NewWorld();
        FlatGround();
        SceneObject& water = SceneObject::Create("Water");
        water.GetTransform().SetPosition({0, 0.5f, 30});
        water.AddComponent<BoxCollider>().SetSize({30, 1, 10});
        water.GetComponent<BoxCollider>()->SetTrigger(true);
        auto& pool = water.AddComponent<Pool>();
        VehicleBody& car = SoundingCar({0, 0.2f, 21});
        const auto& splash = *car.GetComponent<vehicle::SplashSound>();
        car.Body()->SetVelocity({0, 0, speed});
        for (int i = 0; i < 150 && !pool.splashed; ++i) Steps(1);
        ASSERT_TRUE(pool.splashed) << speed << " m/s";
        EXPECT_EQ(splash.Source()->VoiceCount(), 1);
        volumes.push_back(splash.LastVolume());
        EXPECT_FALSE(vehicle::SplashSound::PlayFor(*car.Owner().GetComponent<BoxCollider>()))
            << "a second splash at once is one too many";
    }
    EXPECT_GT(volumes[1], volumes[0] + 0.3f);
}

}  // namespace
