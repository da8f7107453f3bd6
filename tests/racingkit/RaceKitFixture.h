#pragma once
// Racing-kit suites: a fresh engine with physics, frames of exactly one fixed step, the
// procedural test track, and racers that are plain objects moved round the loop by code
// (LoopMover), so the race rules can be checked without cars.

#include <string>

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "racingkit/race/RaceManager.h"
#include "racingkit/track/TrackBuilder.h"
#include "tests/support/StandardEngineFixture.h"
#include "vehicle/FollowDriver.h"
#include "vehicle/VehicleBuilder.h"

namespace racingkit_test {

/// Moves its object along the loop's centre line at `speed` m/s from `distance`, each fixed
/// step; `lateral` metres to the right of the centre line, `detour` metres more while within
/// 10 m of `detourAt` (to drive round a gate). It stands still while its racer is held.
class LoopMover : public engine::Component {
public:
    racingkit::TrackLayout layout;
    float distance = 0.0f;
    float speed = 20.0f;
    float lateral = 0.0f;
    float detourAt = -1000.0f;
    float detour = 0.0f;
    float yawOffset = 0.0f;  ///< degrees the object faces off the direction of travel

    void Place() {
        const float near = std::fabs(distance - detourAt) < 10.0f ? detour : 0.0f;
        const engine::Vector3 heading = racingkit::TrackBuilder::HeadingAt(layout, distance);
        const engine::Vector3 right = engine::Vector3::Cross(engine::Vector3::Up, heading);
        GetTransform().SetPositionAndRotation(
            racingkit::TrackBuilder::PointAt(layout, distance) + right * (lateral + near) + engine::Vector3(0, 0.5f, 0),
            engine::Quaternion::AngleAxis(yawOffset, engine::Vector3::Up) *
                engine::Quaternion::LookRotation(speed >= 0 ? heading : -heading));
    }
    void OnFixedUpdate() override {
        // Held like a car through the countdown.
        if (const auto* racer = GetComponent<racingkit::Racer>(); racer && racer->Held()) return;
        distance += speed * engine::Time::FixedDeltaTime();
        Place();
    }
};

class RaceKitFixture : public testing_support::StandardEngineFixture {
protected:
    static constexpr float kStep = 0.02f;

    RaceKitFixture() {
        engine::Resources::ClearRegistrations();
    }
    ~RaceKitFixture() override { engine::Resources::ClearRegistrations(); }
    /// Frames of one fixed step each.
    void Steps(int count) { Step(count, kStep); }
    void Seconds(float seconds) { Steps(static_cast<int>(seconds / kStep + 0.5f)); }

    /// A template with nothing on it: a racer that code moves.
    static engine::SceneObject& PlainCar(const std::string& name) { return engine::SceneObject::CreateDetached(name); }

    /// The test track in the active scene.
    racingkit::BuiltTrack Track(const racingkit::TrackLayout& layout = {}) {
        auto track = racingkit::TrackBuilder::Build(layout);
        EXPECT_TRUE(track.has_value());
        return *track;
    }

    /// A stage manager on the track, given its settings by `setup` before it is created.
    template <class Setup>
    racingkit::RaceManager& MakeRace(const racingkit::BuiltTrack& track, Setup&& setup) {
        auto& o = engine::SceneObject::Create("RaceManager");
        o.SetActive(false);
        auto& race = o.AddComponent<racingkit::RaceManager>();
        race.loadRacePreferences = false;
        racingkit::TrackBuilder::Attach(race, track);
        setup(race);
        o.SetActive(true);
        return race;
    }

    /// A stage manager on the track with plain racers: the player and `opponents` others.
    racingkit::RaceManager& PlainRace(const racingkit::BuiltTrack& track, int opponents,
                                      racingkit::RaceType type = racingkit::RaceType::Circuit) {
        return MakeRace(track, [&](racingkit::RaceManager& race) {
            race.playerCar = &PlainCar("PlayerCar");
            race.opponentCars = {&PlainCar("OpponentCar")};
            race.totalRacers = opponents + 1;
            race._raceType = type;
            race.countdownTime = 0.1f;
        });
    }

    /// The vehicle template "PlayerVehicles/<resource>" built from a tuning asset.
    static engine::SceneObject& CarTemplate(const std::string& resource, std::string_view tuning = "sedan") {
        const std::string path = "PlayerVehicles/" + resource;
        EXPECT_TRUE(vehicle::VehicleBuilder::RegisterTemplate(path, tuning));
        return *engine::Resources::Load<engine::SceneObject>(path);
    }

    /// A stage manager on the track racing sedans: the player and `opponents` computer
    /// drivers. With `bot` the player's car gets a computer driver too (at full speed).
    racingkit::RaceManager& CarRace(const racingkit::BuiltTrack& track, int opponents, bool bot,
                                    racingkit::AiDifficulty difficulty = racingkit::AiDifficulty::Easy) {
        return MakeRace(track, [&](racingkit::RaceManager& race) {
            race.playerCar = &CarTemplate("Sedan");
            race.totalRacers = opponents + 1;
            race.aiDifficulty = difficulty;
            if (!bot) return;
            race.OnRacerSpawned.Add([&race](racingkit::Racer& racer) {
                if (!racer.isPlayer) return;
                auto& driver = racer.Owner().AddComponent<vehicle::FollowDriver>();
                driver.target = race.FirstWaypoint();
            });
        });
    }

    /// A player's tap on a control (through the scene's event dispatcher).
    static void Tap(const engine::Component& control) {
        const auto corners = control.GetComponent<engine::RectTransform>()->ScreenCorners();
        engine::EventDispatcher::Current()->Click((corners[0] + corners[2]) * 0.5f);
    }

    /// Gives every racer a mover starting where the grid put it, at the speed of its slot.
    void MoveRacers(racingkit::RaceManager& race, const racingkit::TrackLayout& layout,
                    std::initializer_list<float> speeds) {
        auto speed = speeds.begin();
        for (const auto& ref : race.Racers()) {
            auto& mover = ref->Owner().AddComponent<LoopMover>();
            mover.layout = layout;
            mover.distance = layout.startLine - layout.GridDistance(ref->spawnOrder);
            mover.speed = speed != speeds.end() ? *speed++ : 20.0f;
            mover.Place();
        }
    }
};

}  // namespace racingkit_test
