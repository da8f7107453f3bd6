// The fleeing driver on real cars: it waits while the player is far, drives away once the
// player closes in, brakes, steers and uses the hand-brake as its rules say, backs off when
// stuck and is lifted when that fails, is set upright when rolled over, follows a waypoint
// chain at the points' speeds, and loses sight of a player behind a view-blocking wall.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/ai/AvoidAI.h"
#include "tests/vehicle/VehicleTestSupport.h"
#include "vehicle/FlipControl.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/Waypoint.h"

namespace {

using namespace engine;
using testing_support::VehicleFixture;

class AvoidAITest : public VehicleFixture {
protected:
    /// A fugitive (a four-wheel-drive car unless `asset` says otherwise) standing at `position`
    /// facing `heading` degrees, driven by an AvoidAI that reacts to `target` from its first
    /// step on.
    AvoidAI& Fugitive(Vector3 position, float heading, float avoidDistance, SceneObject* target = nullptr,
                      std::string_view asset = "offroader") {
        vehicle::VehicleBody& car = Car(asset, position, heading);
        car.brakeIsReverse = true;
        car.Owner().SetTag("AviodAI");
        car.GetComponent<vehicle::FlipControl>()->autoRight = false;
        auto& ai = car.Owner().AddComponent<AvoidAI>();
        ai.avoidDistance = avoidDistance;
        ai.target = target;
        return ai;
    }

    /// The player: a box tagged "Player", moved by code (kinematic) or resting (no body).
    SceneObject& Player(Vector3 position, bool withBody = false) {
        SceneObject& o = SceneObject::Create("Player");
        o.SetTag("Player");
        o.GetTransform().SetPosition(position);
        o.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
        if (withBody) o.AddComponent<Rigidbody>().SetKinematic(true);
        return o;
    }

    SceneObject& Wall(Vector3 center, Vector3 size, int layer = 0) {
        SceneObject& o = SceneObject::Create("Wall");
        o.SetLayer(layer);
        o.GetTransform().SetPosition(center);
        o.AddComponent<BoxCollider>().SetSize(size);
        return o;
    }

    static vehicle::VehicleBody& Body(AvoidAI& ai) { return *ai.GetComponent<vehicle::VehicleBody>(); }
    static Vector3 Position(AvoidAI& ai) { return ai.GetTransform().Position(); }
};

TEST_F(AvoidAITest, WaitsParkedWhileThePlayerIsBeyondAvoidDistance) {
    FlatGround();
    Player({0, 0.6f, -60});
    AvoidAI& ai = Fugitive({0, 0.2f, 0}, 0, 30);
    const Vector3 start = Position(ai);
    for (int i = 0; i < 400; ++i) {  // 8 s: longer than the start-up wait and any stuck timer
        Steps(1);
        ASSERT_EQ(Body(ai).Accel(), 0.0f);
        ASSERT_EQ(Body(ai).Brake(), 0.0f);
        ASSERT_EQ(ai.reverseTime, 0.0f);
    }
    EXPECT_FALSE(ai.close);
    EXPECT_LT(Vector3::Distance(Position(ai), start), 0.3f);
    EXPECT_TRUE(ai.target && ai.target->CompareTag("Player"));
}

// The player closes in from behind at 6 m/s for 7 s; the fugitive ends farther from it than
// the same car left without a driver. A rear-drive car gets away from a standstill too (the
// driver holds no hand-brake while the player is close).
TEST_F(AvoidAITest, FleesWhenThePlayerClosesInAndEndsFartherThanACarThatIdles) {
    for (const char* asset : {"offroader", "sedan"}) {
        SCOPED_TRACE(asset);
        NewWorld();
        auto run = [this, asset](bool withDriver) {
            FlatGround();
            SceneObject& player = Player({0, 0.6f, -45}, true);
            vehicle::VehicleBody* car = nullptr;
            float maxAccel = 0.0f;
            if (withDriver)
                car = &Body(Fugitive({0, 0.2f, 0}, 0, 30, &player, asset));
            else
                car = &Car(asset);
            for (int i = 0; i < 350; ++i) {  // 7 s
                Vector3 p = player.GetTransform().Position();
                p.z += 6.0f * kStep;
                player.GetTransform().SetPosition(p);
                Steps(1);
                maxAccel = std::max(maxAccel, car->Accel());
            }
            if (withDriver) {
                EXPECT_GT(maxAccel, 0.9f);
            }
            return Vector3::Distance(car->GetTransform().Position(), player.GetTransform().Position());
        };
        const float fled = run(true);
        NewWorld();
        const float idled = run(false);
        // Out of reach it coasts again, so it keeps near avoidDistance ahead.
        EXPECT_LT(idled, 5.0f);
        EXPECT_GT(fled, 20.0f);
        EXPECT_GT(fled, idled + 15.0f) << "fled " << fled << " idled " << idled;
    }
}

// One step's inputs for a fugitive moving at `velocity` (world) with the player resting at
// `player`; avoidDistance 20 and the fugitive at the origin facing +z.
struct InputCase {
    const char* name;
    Vector3 velocity;
    Vector3 player;
    float accel, brake, ebrake;
    int steerSign;  ///< -1 left, 0 straight, 1 right
};

TEST_F(AvoidAITest, BrakesSteersAndHandBrakesAsItsRulesSay) {
    const std::vector<InputCase> cases{
        // Half avoidDistance behind and to the left, rolling forward: half brake with full
        // throttle, steering right, away from the player.
        {"close, rolling", {0, 0, 3}, {-6, 0.6f, -8}, 1.0f, 0.5f, 0.0f, 1},
        {"close on the right", {0, 0, 3}, {6, 0.6f, -8}, 1.0f, 0.5f, 0.0f, -1},
        // Close while standing: full throttle, no brake and no hand-brake.
        {"close, standing", {0, 0, 0}, {0, 0.6f, -10}, 1.0f, 0.0f, 0.0f, 0},
        // Far and faster than 10 m/s, the way away from the player more than 60 degrees off
        // the nose: brake 0.5 - lookDot (here lookDot = 0.316); at 53 degrees no brake.
        {"far, fast, player well aside", {0, 0, 12}, {-90, 0.6f, -30}, 0.0f, 0.5f - 0.316f, 0.0f, 1},
        {"far, fast, player behind aside", {0, 0, 12}, {-80, 0.6f, -60}, 0.0f, 0.0f, 0.0f, 1},
        // Far, heading for the player faster than 20 m/s: the hand-brake.
        {"far, racing at the player", {0, 0, 22}, {0, 0.6f, 200}, 0.0f, 0.0f, 1.0f, 0},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewWorld();
        FlatGround();
        SceneObject& player = Player(c.player);
        AvoidAI& ai = Fugitive({0, 0.2f, 0}, 0, 20, &player);
        Steps(1);  // started
        ai.GetComponent<Rigidbody>()->SetVelocity(c.velocity);
        ai.OnFixedUpdate();  // one decision on this state, outside the physics step
        vehicle::VehicleBody& body = Body(ai);
        EXPECT_NEAR(body.Accel(), c.accel, 1e-4f);
        EXPECT_NEAR(body.Brake(), c.brake, 0.02f);
        EXPECT_EQ(body.Ebrake(), c.ebrake);
        if (c.steerSign == 0) {
            EXPECT_NEAR(body.Steer(), 0.0f, 0.02f);
        } else {
            EXPECT_GT(body.Steer() * static_cast<float>(c.steerSign), 0.05f);
        }
    }
}

// Fleeing straight into a wall: it backs off after a second stuck, and when the second attempt
// comes it is lifted 2 m and turned to face the world's forward; with resetReverseCount -1 it
// only ever backs off.
TEST_F(AvoidAITest, BacksOffWhenStuckThenIsLiftedAndTurned) {
    for (int resetCount : {1, -1}) {
        SCOPED_TRACE(resetCount);
        NewWorld();
        log.Clear();
        FlatGround();
        Wall({0, 1, 7}, {12, 2, 1});
        SceneObject& player = Player({0, 0.6f, -12});
        AvoidAI& ai = Fugitive({0, 0.2f, 0}, 30, 20, &player);  // nose 30° off the wall
        ai.resetReverseCount = resetCount;
        bool backedOff = false;
        int attempts = 0;
        float lift = 0.0f;
        Quaternion turnedTo;
        for (int i = 0; i < 600 && lift == 0.0f; ++i) {  // 12 s
            const float before = Position(ai).y;
            const int attemptsBefore = ai.reverseAttempts;
            Steps(1);
            if (ai.reverseAttempts > attemptsBefore) ++attempts;
            if (ai.reverseTime > 0.0f && Body(ai).ForwardSpeed() < -0.3f) backedOff = true;
            if (Position(ai).y - before > 1.5f) {
                lift = Position(ai).y - before;
                turnedTo = ai.GetTransform().Rotation();
            }
        }
        EXPECT_TRUE(backedOff);
        if (resetCount == 1) {
            EXPECT_NEAR(lift, 2.0f, 0.1f);
            EXPECT_EQ(log.Count("CloseAI回正"), 1);
            EXPECT_GT(Vector3::Dot(turnedTo * Vector3::Forward, Vector3::Forward), 0.999f);
            EXPECT_EQ(ai.reverseAttempts, 0);
        } else {
            EXPECT_EQ(lift, 0.0f);
            EXPECT_FALSE(log.Contains("CloseAI回正"));
            EXPECT_GE(attempts, 2);
        }
    }
}

// On its roof: after rollResetTime (3 s) it is set upright, keeping its heading, 1 m higher.
TEST_F(AvoidAITest, IsSetUprightAfterThreeSecondsOnItsRoof) {
    FlatGround();
    vehicle::VehicleBody& car = Car("offroader");
    car.GetComponent<vehicle::FlipControl>()->autoRight = false;
    car.GetComponent<vehicle::VehicleAssist>()->SetEnabled(false);  // it would level the fall
    car.Teleport({0, 3, 0}, Quaternion::Euler(0, 40, 180));
    auto& ai = car.Owner().AddComponent<AvoidAI>();
    Seconds(1.5f);  // fallen and settled on the roof
    ASSERT_LT(Vector3::Dot(car.Up(), Vector3::Up), -0.5f);
    float rolledFor = 0.0f;
    float lift = 0.0f;
    while (rolledFor < 5.0f && lift == 0.0f) {
        const float before = car.GetTransform().Position().y;
        Steps(1);
        rolledFor += kStep;
        if (car.GetTransform().Position().y - before > 0.5f) lift = car.GetTransform().Position().y - before;
    }
    EXPECT_NEAR(lift, 1.0f, 0.05f);
    EXPECT_GT(rolledFor, 3.0f - 1.5f);  // the count began when it came to rest on the roof
    EXPECT_GT(Vector3::Dot(car.Up(), Vector3::Up), 0.999f);
    EXPECT_NEAR(car.GetTransform().EulerAngles().y, 40.0f, 1.0f);
    Seconds(1.0f);
    EXPECT_EQ(ai.rolledOverTime, 0.0f);
    EXPECT_GT(car.GroundedWheelCount(), 2);
}

// Without a player the driver follows its waypoint chain: the throttle is each point's speed,
// it brakes where a point slows it, and it reaches the points of a bending chain.
TEST_F(AvoidAITest, FollowsAWaypointChainAtThePointsSpeeds) {
    FlatGround();
    const std::vector<Vector3> at{{0, 0, 40}, {0, 0, 90}, {30, 0, 130}, {60, 0, 160}};
    const std::vector<float> speeds{1.0f, 0.5f, 0.5f, 1.0f};
    std::vector<vehicle::Waypoint*> chain;
    for (size_t i = 0; i < at.size(); ++i) {
        SceneObject& o = SceneObject::Create("Point" + std::to_string(i));
        o.GetTransform().SetPosition(at[i]);
        auto& w = o.AddComponent<vehicle::Waypoint>();
        w.radius = 8.0f;
        w.speed = speeds[i];
        chain.push_back(&w);
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) chain[i]->nextPoint = chain[i + 1];
    AvoidAI& ai = Fugitive({0, 0.2f, 0}, 0, 20, &chain[0]->Owner());

    std::vector<bool> reached(at.size(), false);
    float throttleToFirst = 0.0f, throttleAfterSlowing = 0.0f, brakeAfterSlowing = 0.0f;
    for (int i = 0; i < 1500; ++i) {  // 30 s
        Steps(1);
        for (size_t k = 0; k < at.size(); ++k)
            if (Vector3::Distance(Position(ai), at[k] + Vector3(0, Position(ai).y, 0)) < 9.0f) reached[k] = true;
        if (ai.target.Get() == &chain[0]->Owner()) throttleToFirst = std::max(throttleToFirst, Body(ai).Accel());
        if (ai.target.Get() == &chain[2]->Owner()) {
            throttleAfterSlowing = std::max(throttleAfterSlowing, Body(ai).Accel());
            brakeAfterSlowing = std::max(brakeAfterSlowing, Body(ai).Brake());
        }
    }
    for (size_t k = 0; k < at.size(); ++k) EXPECT_TRUE(reached[k]) << "point " << k;
    EXPECT_FLOAT_EQ(throttleToFirst, 1.0f);
    EXPECT_FLOAT_EQ(throttleAfterSlowing, 0.5f);  // point 1's speed
    EXPECT_GT(brakeAfterSlowing, 0.3f);           // 1 / 0.5 = 2 s of braking at 0.2 per second left
    EXPECT_FALSE(ai.close);
}

// A wall on a view-blocking layer hides the player: the driver keeps reacting to where it last
// saw the player. A wall on another layer hides nothing. A player with a body is seen one
// second ahead of where it is.
TEST_F(AvoidAITest, AViewBlockingWallHidesThePlayer) {
    ASSERT_TRUE(Layers::SetLayerName(9, "ViewBlock"));
    const uint32_t mask = Layers::Bit(9);
    for (int wallLayer : {9, 0}) {
        SCOPED_TRACE(wallLayer);
        NewWorld();
        ASSERT_TRUE(Layers::SetLayerName(9, "ViewBlock"));
        FlatGround();
        SceneObject& player = Player({0, 0.8f, -15}, true);
        AvoidAI& ai = Fugitive({0, 0.2f, 0}, 0, 30, &player);
        ai.viewBlockMask = mask;
        Steps(2);
        EXPECT_TRUE(ai.targetVisible);
        const Vector3 seen = ai.targetPoint;
        EXPECT_LT(Vector3::Distance(seen, player.GetTransform().Position()), 0.01f);  // at rest

        Wall({0, 1.5f, -7}, {10, 3, 0.5f}, wallLayer);
        Vector3 p = player.GetTransform().Position();
        p.x = 3.0f;
        player.GetTransform().SetPosition(p);
        Steps(1);
        EXPECT_EQ(ai.targetVisible, wallLayer != 9);
        if (wallLayer == 9)
            EXPECT_EQ(ai.targetPoint, seen);
        else
            EXPECT_LT(Vector3::Distance(ai.targetPoint, p), 0.5f);
    }
}

}  // namespace
