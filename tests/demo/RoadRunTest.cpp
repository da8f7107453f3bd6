// The road run with real frames and real physics: hits on figures at and above the explosion
// speed, obstacles and the game over, scraping the walls, the endless road, the camera, the
// hand-over of the painted texture to the garage and back, and the bot that plays it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "content/demo/DemoAssets.h"
#include "content/demo/DemoTemplates.h"
#include "content/demo/RoadRunTuning.h"
#include "demo/BrushPaint.h"
#include "demo/Road.h"
#include "demo/RoadRunBot.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Strings.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "tests/demo/RoadRunFixture.h"

namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// The fixture has already loaded Game and run two frames when a test body starts. Tests that loop
// over cases load the scene again, so each case gets a new car.
class RoadRunTest : public demo_test::RoadRunFixture {
protected:
    /// Presses and releases the pointer on the middle of the button of that name.
    void Click(const std::string& button) {
        for (auto* b : engine::FindObjectsOfType<engine::Button>())
            if (b->Owner().Name() == button) {
                // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40)
                // and (300, 80) give (200, 60).
                const auto c = b->GetComponent<engine::RectTransform>()->ScreenCorners();
                engine::EventDispatcher::Current()->Click((c[0] + c[2]) * 0.5f);
                return;
            }
        // FAIL leaves only this helper and the test carries on, so callers check the active
        // scene's name after a click.
        FAIL() << "no button " << button;
    }
    /// Texels whose bytes differ.
    static int Changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        // The whole comparison is one bool, so a texel adds 1 however many of its channels differ.
        // Alpha is not compared. Both buffers must have the same length, since only the size of
        // the first bounds the loop.
        for (size_t i = 0; i < a.size(); i += 4) n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
        return n;
    }
    static bool Exists(std::string_view name) { return engine::FindByName(name) != nullptr; }
};

// Runs the same hit on either side of the limit. At exactly 33 the figure leaves a ragdoll, scores
// nothing and costs the car 0.2 of speed; at 33.5 it leaves an explosion, scores one point and
// costs no speed.
TEST_F(RoadRunTest, AFigureHitAtThirtyThreeFallsOverAndOnlyAFasterHitExplodesAndScores) {
    struct Case {
        float speedAtHit;
        bool explodes;
    };
    for (const Case c : {Case{33.0f, false}, Case{33.5f, true}}) {
        SCOPED_TRACE(c.speedAtHit);
        Load("Game");
        CarController& car = Car();
        // Each step adds half the fixed step before the hit is seen.
        const float gain = 0.02f * 0.5f;
        // Starts low by one step's gain, so 32.99 becomes 33 by the time the hit is handled.
        car.speed = c.speedAtHit - gain;
        // The sum must come back to exactly the case's speed: rounding upward would carry the
        // first case past 33 and turn it into an explosion.
        ASSERT_EQ(car.speed + gain, c.speedAtHit);
        // Plain auto makes a copy, so this snapshot stays as it was while the hit paints the car.
        const auto before = CarTexture().Pixels();
        // A Ref can still be tested once its object is destroyed, which the plain reference from
        // PlaceAhead does not allow.
        const Ref<SceneObject> figure(&PlaceAhead(content::kFigurePath, 2.4f));
        Steps(1);
        EXPECT_FALSE(figure) << "the figure is destroyed";
        EXPECT_EQ(CarController::score, c.explodes ? 1 : 0);
        EXPECT_NEAR(car.speed, c.explodes ? c.speedAtHit : c.speedAtHit - 0.2f, 1e-4f);
        EXPECT_EQ(Exists("Explosion (Clone)"), c.explodes);
        EXPECT_EQ(Exists("Ragdoll (Clone)"), !c.explodes);
        // Blood on the car: every changed texel went toward a dark red.
        const auto& after = CarTexture().Pixels();
        EXPECT_GT(Changed(before, after), 1000);
        for (size_t i = 0; i < after.size(); i += 4)
            if (after[i + 1] != before[i + 1]) {
                // Green serves as the sign of blood: dark red paint pulls it down, so wherever it
                // changed it must have dropped.
                ASSERT_LT(after[i + 1], before[i + 1]);
            }
    }
}

TEST_F(RoadRunTest, FiveObstacleHitsEndTheGameInTheNextPhysicsStep) {
    CarController& car = Car();
    for (int hit = 1; hit <= 5; ++hit) {
        PlaceAhead(content::kObstaclePath, 2.4f);
        Steps(1);
        // Each hit costs 20, so the checks expect 80, 60, 40, 20 and 0.
        EXPECT_FLOAT_EQ(car.hp, 100.0f - 20.0f * hit);
    }
    // The hit points are already 0 here, yet the game over waits until the next step looks at
    // them.
    EXPECT_FALSE(CarController::gameOver);
    EXPECT_FALSE(car.GameOverUI->ActiveSelf());

    Steps(1);
    EXPECT_TRUE(CarController::gameOver);
    EXPECT_FALSE(car.GameUI->ActiveSelf());
    EXPECT_TRUE(car.GameOverUI->ActiveSelf());
    EXPECT_NEAR(car.GameOverUI->GetComponentInChildren<engine::Image>()->GetColor().a, 0.005f, 1e-6f);
    EXPECT_NEAR(engine::AudioListener::Volume(), 0.99f, 1e-6f);
    // The garage is handed the very texture the car wears, not a copy, so the addresses must
    // match.
    EXPECT_EQ(CarController::bloodTexture.Get(), &CarTexture());

    // The car is no longer driven, and what it meets no longer counts.
    const float speed = car.speed;
    const Ref<SceneObject> figure(&PlaceAhead(content::kFigurePath, 2.4f));
    Steps(10);
    EXPECT_EQ(car.speed, speed);
    EXPECT_TRUE(figure);
    EXPECT_EQ(CarController::score, 0);
    // The volume falls by 0.01 a step: one step at the game over and ten more here make 1 - 0.11 =
    // 0.89.
    EXPECT_NEAR(engine::AudioListener::Volume(), 0.89f, 1e-5f);
}

TEST_F(RoadRunTest, ScrapingAWallSlowsTheCarOnlyWhileItIsFasterThanTwenty) {
    const float roadHalf = content::RoadRunTuning::Get().roadWidth * 0.5f;
    struct Case {
        float speed;
        bool slows;
    };
    for (const Case c : {Case{30.0f, true}, Case{19.0f, false}}) {
        SCOPED_TRACE(c.speed);
        Load("Game");
        CarController& car = Car();
        // Beside the right wall (at -z), heading a little into it.
        engine::Transform& t = car.GetTransform();
        // The road's centre line is z = 0, so this puts the car's centre 0.97 m inside the right
        // edge.
        t.SetPositionAndRotation({t.Position().x, 0.0f, -roadHalf + 0.97f}, Quaternion::Euler(0.0f, 8.0f, 0.0f));
        car.speed = c.speed;
        Steps(5);
        EXPECT_TRUE(car.rightSparks->ActiveSelf());
        EXPECT_FALSE(car.leftSparks->ActiveSelf());
        // Read after five steps of contact, so that the change measured below comes from steady
        // scraping and not from the first touch.
        const float before = car.speed;
        Steps(20);
        if (c.slows) {
            EXPECT_LT(car.speed, before - 5.0f);
        } else {
            // The slow car keeps its usual gain of 0.01 a step. From 19 the 25 steps bring it only
            // to about 19.25, so it stays below 20 throughout.
            EXPECT_NEAR(car.speed, before + 20 * 0.01f, 1e-3f);
        }

        // Turned away from the wall, the car leaves it: no more sparks, no more scraping sound.
        t.SetRotation(Quaternion::Euler(0.0f, -40.0f, 0.0f));
        Steps(10);
        EXPECT_FALSE(car.rightSparks->ActiveSelf());
        EXPECT_EQ(car.audio->VoiceCount(), 0);
    }
}

TEST_F(RoadRunTest, TilesAreClonedAheadAndDestroyedBehindAndTheFirstTwoCarryNoObstacles) {
    CarController& car = Car();
    car.hp = 1e6f;  // drives straight through whatever stands in the middle
    const float length = content::RoadRunTuning::Get().tileLength;
    std::map<int, bool> obstaclesOnTile;  // by tile number, once started
    for (int frame = 0; frame < 600; ++frame) {
        Steps(1);
        const float carX = car.GetTransform().Position().x;
        const auto tiles = engine::FindObjectsOfType<Road>();
        ASSERT_LE(tiles.size(), 3u);
        for (Road* road : tiles) {
            const float x = road->GetTransform().Position().x;
            EXPECT_LT(x, carX + length) << "a tile further ahead than one";
            EXPECT_GT(road->bornPoint->GetTransform().Position().x, carX - 12.0f) << "a tile left behind";
            EXPECT_EQ(road->Owner().Name(), "Road");
            // Tiles sit at multiples of the length, and rounding absorbs float error: with a
            // length of 50, x = 149.99 still gives tile 3, where a plain cast would give 2.
            const int number = static_cast<int>(std::lround(x / length));
            // A tile is recorded once, in the first frame that finds it started. Until then its
            // number stays free, so a later frame can still read what it placed.
            if (!road->IsStarted() || obstaclesOnTile.count(number)) continue;
            bool obstacles = false;
            // An entry may refer to an object that is already gone, so it is tested before its
            // name is read.
            for (const auto& placed : road->Placed())
                obstacles |= placed && engine::text::StartsWith(placed->Name(), "ObstaclesSpawnMap1");
            obstaclesOnTile[number] = obstacles;
        }
    }
    // At least five tiles must have been seen, so that the rule below is tried on tiles 2, 3 and 4
    // as well as on the two empty ones.
    ASSERT_GE(obstaclesOnTile.size(), 5u);
    for (const auto& [number, obstacles] : obstaclesOnTile) EXPECT_EQ(obstacles, number >= 2) << "tile " << number;
    // The counter runs one behind the number of started tiles: five tiles give 4.
    EXPECT_EQ(Road::prefCount, static_cast<int>(obstaclesOnTile.size()) - 1);
    // What the destroyed tiles placed went with them.
    const float carX = car.GetTransform().Position().x;
    for (SceneObject* o : engine::detail::ActiveObjectsByCreation()) {
        const bool placed = engine::text::Contains(o->Name(), "TedyBear") ||
                            engine::text::Contains(o->Name(), "obstacle") ||
                            engine::text::Contains(o->Name(), "SpawnMap");
        // Only objects without a parent are checked, since these could be left standing alone
        // after their tile has gone.
        if (placed && !o->Parent()) {
            EXPECT_GT(o->GetTransform().Position().x, carX - 2.0f * length) << o->Name();
        }
    }
}

TEST_F(RoadRunTest, TheCameraRigFollowsTheCarAndTheCameraEasesIntoItsViews) {
    CarController& car = Car();
    const auto& tuning = content::RoadRunTuning::Get();
    EXPECT_EQ(car.startPos, content::TuningVector(tuning.cameraOffset, {}, "cameraOffset"));
    SceneObject* camera = engine::FindByName("Main Camera");
    ASSERT_TRUE(camera);
    // Both views are looked up under the rig and so move with the car, which is why the camera's
    // distance to them is measured afresh each time.
    const SceneObject* normal = car.cam->Find("normPos");
    const SceneObject* top = car.cam->Find("topPos");
    const float farAtStart = Vector3::Distance(camera->GetTransform().Position(), normal->GetTransform().Position());
    EXPECT_GT(farAtStart, 10.0f);
    for (int second = 0; second < 6; ++second) {
        Steps(50);
        // The allowance for x grows with speed: at 30 it is 30 * 0.02 + 0.01 = 0.61 m.
        const Vector3 offset = car.cam->GetTransform().Position() - car.GetTransform().Position();
        // The rig is placed before the step moves the car: it lags by at most a step's travel.
        EXPECT_NEAR(offset.x, car.startPos.x, car.speed * 0.02f + 0.01f);
        EXPECT_NEAR(offset.y, car.startPos.y, 0.05f);
        EXPECT_NEAR(offset.z, car.startPos.z, 0.05f);
    }
    EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), normal->GetTransform().Position()), 0.7f);
    EXPECT_LT(Quaternion::Angle(camera->GetTransform().Rotation(), normal->GetTransform().Rotation()), 1.0f);

    car.hp = 0.0f;
    Steps(1);
    // Measured after the step that ends the game, so the comparison covers only the following two
    // seconds. The camera has to come nearer to the top view, not to reach it.
    const float fromTop = Vector3::Distance(camera->GetTransform().Position(), top->GetTransform().Position());
    Steps(100);
    EXPECT_LT(Vector3::Distance(camera->GetTransform().Position(), top->GetTransform().Position()), fromTop);
}

TEST_F(RoadRunTest, TheGarageReceivesTheTextureTheRoadRunPaintedAndPaintsAndErasesIt) {
    // The run paints into a texture of its own named "Painted", so this one stays unpainted and
    // serves as the reference for the erase.
    const engine::Texture* clean = engine::Resources::Load<engine::Texture>(content::kCarPaintPath);
    Car().speed = 40.0f;
    PlaceAhead(content::kFigurePath, 2.4f);
    Steps(1);
    // The pointer is kept across both scene changes and compared by address, which shows that one
    // texture object is passed along.
    engine::Texture* painted = &CarTexture();
    EXPECT_NE(painted, clean);
    EXPECT_EQ(painted->Name(), "Painted");
    const auto bloody = painted->Pixels();
    ASSERT_GT(Changed(bloody, clean->Pixels()), 1000);

    Car().hp = 0.0f;
    // The game has to be over before the click, because that is when the car's texture is handed
    // over.
    Steps(2);
    Click("Garage");
    Steps(2);
    ASSERT_EQ(engine->ActiveScene().Name(), "scene");
    EXPECT_EQ(BrushPaint::paintedTexture.Get(), painted);
    auto* brush = engine::FindObjectOfType<BrushPaint>();
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->target->SharedMaterial()->MainTexture(), painted);
    EXPECT_EQ(painted->Pixels(), bloody);

    // A stroke on the front of the car, through the garage's camera.
    auto* camera = engine::Camera::Main();
    // PaintAt takes a screen position, so the chosen point on the car is projected through the
    // camera first.
    const Vector3 screen = camera->WorldToScreenPoint({2.2f, 0.7f, -0.3f});
    // Without a random turn, the erase further down meets the same spot with the brush turned the
    // same way.
    brush->randomRotation = false;
    ASSERT_TRUE(brush->PaintAt({screen.x, screen.y}));
    EXPECT_GT(Changed(painted->Pixels(), bloody), 100);

    // The controls reach the brush; a full erase over the blood brings back the clean paint.
    auto control = [](const char* name) { return engine::FindByName(name); };
    control("Erase")->GetComponent<engine::Toggle>()->SetIsOn(true);
    control("Opacity")->GetComponentInChildren<engine::Slider>()->SetValue(1.0f);
    control("BrushSize")->GetComponentInChildren<engine::Slider>()->SetValue(15.0f);
    EXPECT_TRUE(brush->erase);
    EXPECT_FLOAT_EQ(brush->opacity, 1.0f);
    EXPECT_FLOAT_EQ(brush->brushSize, 15.0f);
    // This snapshot holds the blood and the first stroke together, so the erase is measured
    // against both.
    const auto beforeErase = painted->Pixels();
    ASSERT_TRUE(brush->PaintAt({screen.x, screen.y}));
    // The erase reaches only what the brush covers, so the count of texels that differ from the
    // clean paint must fall but need not reach zero.
    EXPECT_LT(Changed(painted->Pixels(), clean->Pixels()), Changed(beforeErase, clean->Pixels()));

    Click("Game");
    Steps(2);
    ASSERT_EQ(engine->ActiveScene().Name(), "Game");
    EXPECT_EQ(&CarTexture(), painted);
    EXPECT_EQ(CarController::score, 0);
    EXPECT_FALSE(CarController::gameOver);
}

TEST_F(RoadRunTest, TheBotKeepsOffTheWallsAndObstaclesAndRetriesAfterAGameOver) {
    // The scene from the fixture was loaded before the autoplay was installed, so Game is loaded
    // again to get a car with a bot.
    InstallRoadRunAutoplay(*engine);
    Load("Game");
    ASSERT_TRUE(Car().GetComponent<RoadRunBot>());
    const float roadHalf = content::RoadRunTuning::Get().roadWidth * 0.5f;
    int scraping = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        Steps(1);
        CarController& car = Car();
        scraping += car.rightSparks->ActiveSelf() || car.leftSparks->ActiveSelf();
        ASSERT_LT(std::fabs(car.GetTransform().Position().z), roadHalf) << "frame " << frame;
        // The road runs along +X, so a right axis with x above 0.8 keeps the car turned less than
        // about 37 degrees away from it.
        ASSERT_GT(car.GetTransform().Right().x, 0.8f) << "frame " << frame;
    }
    EXPECT_EQ(scraping, 0);
    // An obstacle costs 20, so the bot may hit at most one in these 30 seconds.
    EXPECT_GE(Car().hp, 80.0f);

    Car().hp = 0.0f;
    Steps(200);  // four seconds: the bot waits three, then presses "Retry"
    EXPECT_FALSE(CarController::gameOver);
    EXPECT_FLOAT_EQ(Car().hp, 100.0f);
    // The autoplay has to hold for the retried run too, not just for the first one.
    EXPECT_TRUE(Car().GetComponent<RoadRunBot>());
}

}  // namespace
