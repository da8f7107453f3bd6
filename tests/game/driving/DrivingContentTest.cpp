// What driving content gives the stage: the player vehicle templates carry the input relay,
// a robot template made a fleeing one carries its driver as DrivingStage.json says, and the
// widgets come wired, with the chase spawn points and water zones along the track and the
// stunt table copied for the detectors when the stage starts.

#include <gtest/gtest.h>

#include "content/driving/DrivingContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/core/Resources.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "game/stage/ai/AvoidAI.h"
#include "game/stage/driving/CustomHUD.h"
#include "game/stage/driving/MobileInputGet.h"
#include "game/stage/driving/StuntManager.h"
#include "game/stage/driving/VehicleMenu.h"
#include "game/stage/widgets/CustomUI.h"
#include "game/stage/widgets/MiniMapWnd.h"
#include "game/stage/widgets/MiniMapWnd_Square.h"
#include "game/stage/widgets/StartCamera.h"
#include "game/stage/widgets/StuntData.h"
#include "game/stage/widgets/StuntWnd.h"
#include "game/stage/widgets/WaterSlowdown.h"
#include "racingkit/track/TrackBuilder.h"
#include "tests/game/driving/DrivingFixture.h"
#include "vehicle/FlipControl.h"
#include "vehicle/StuntTable.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleCamera.h"

namespace {

using namespace engine;
using driving_test::DrivingFixture;

// Adds nothing to the fixture; the name only groups the tests, which build their own templates and
// track so that neither depends on the other.
class DrivingContentTest : public DrivingFixture {};

// Checks the templates as loaded, without putting a car into a running stage: the player vehicle
// comes from registered content, the robot from a template made here.
TEST_F(DrivingContentTest, PlayerVehiclesCarryTheInputRelayAndRobotsTheFleeingDriver) {
    content::RegisterVehicleContent();
    // Taking front() below needs a non-empty list, so the assertion stops the test before that.
    const auto shipped = content::ShippedVehicles();
    ASSERT_FALSE(shipped.empty());
    const auto* player = Resources::Load<SceneObject>(content::kPlayerVehicleFolder + shipped.front().name);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(player->GetComponent<MobileInputGet>(), nullptr);

    // The callback makes the vehicle first and then adds the driver to the same root, so the
    // driver finds the vehicle's components already there.
    Resources::RegisterTemplate("Robots/TestRobot", [](SceneObject& root) {
        content::MakeVehicleTemplate(root, "sedan", Color::White, "AviodAI");
        content::AddFleeingDriver(root);
    });
    const auto* robot = Resources::Load<SceneObject>("Robots/TestRobot");
    ASSERT_NE(robot, nullptr);
    const auto* ai = robot->GetComponent<AvoidAI>();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(robot->Tag(), "AviodAI");
    EXPECT_FLOAT_EQ(ai->avoidDistance, 45.0f);
    EXPECT_EQ(ai->viewBlockMask, Layers::Bit(Layers::NameToLayer(content::kViewBlockLayer)));
    // The equality above would also hold if both sides were zero, so an empty mask is ruled out
    // separately.
    EXPECT_NE(ai->viewBlockMask, 0u);
    EXPECT_TRUE(robot->GetComponent<vehicle::VehicleBody>()->brakeIsReverse);
    EXPECT_FALSE(robot->GetComponent<vehicle::FlipControl>()->autoRight);
}

// Places the widgets on a real track, runs one step and then checks the returned pointers, the
// links between the widgets and the values that the start copies.
TEST_F(DrivingContentTest, TheWidgetsComeWiredAlongTheTrack) {
    racingkit::TrackLayout layout;
    const racingkit::BuiltTrack track = *racingkit::TrackBuilder::Build(layout);
    content::DrivingSite site;
    // The site holds addresses, not copies, so track and layout have to stay alive while the
    // widgets are being placed.
    site.track = &track;
    site.layout = &layout;
    // Takes every fifth waypoint: a track with 12 of them would give indices 0, 5 and 10, so three
    // reset points. The HUD must end up with as many.
    for (int i = 0; i < track.waypoints->ChildCount(); i += 5) site.resetPoints.push_back(track.waypoints->GetChild(i));
    // This static outlives a single test and may still hold the stage's value from an earlier one.
    // Setting it first means the comparison at the end can only pass if this stage's start has
    // written it.
    vehicle::StuntTable::driftScoreRateStatic = 1.0f;

    const content::DrivingWidgets w = content::PlaceDrivingWidgets(SceneObject::Create("Stage"), site);
    // One step lets the components start; the shared stunt table is checked after it, so placing
    // the widgets alone is not enough.
    Steps(1);

    // The reference below needs a real menu, so a null pointer ends the test here instead of
    // crashing it.
    ASSERT_NE(w.vehicleMenu, nullptr);
    const VehicleMenu& menu = *w.vehicleMenu;
    EXPECT_TRUE(menu.autoShiftToggle && menu.assistToggle && menu.stuntToggle && menu.camToggle);
    EXPECT_TRUE(menu.speedText && menu.gearText && menu.propertySetterText && menu.stuntText && menu.scoreText);
    EXPECT_TRUE(menu.rpmMeter && menu.boostMeter && menu.bot && menu.chaseVehicleDamage);
    EXPECT_EQ(menu.cam.Get(), w.followCamera);
    EXPECT_EQ(menu.spawnRobotTrans.size(), w.chaseSpawnPoints.size());
    EXPECT_EQ(w.chaseSpawnPoints.size(), 3u);
    EXPECT_EQ(w.hud->transforms.size(), site.resetPoints.size());
    EXPECT_EQ(CustomUI::Instance.Get(), w.customUI);
    // The logged text means "initialisation failed"; its absence shows that the start ran without
    // that report.
    EXPECT_FALSE(log.Contains("初始化失败"));
    // The two labels are told apart by their owners' names, which would catch them being wired the
    // wrong way round.
    EXPECT_EQ(w.customUI->stuntWnd->stuntData->stuntNameText->Owner().Name(), "StuntNameText");
    EXPECT_EQ(w.customUI->stuntWnd->stuntData->stuntTimeText->Owner().Name(), "StuntTimeText");
    // Both maps are built, but only one is active at the start.
    EXPECT_TRUE(w.miniMap->Owner().ActiveInHierarchy());
    EXPECT_FALSE(w.squareMiniMap->Owner().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(w.miniMap->mapRadius, 100.0f);
    EXPECT_EQ(w.startCamera->playerCamera.Get(), w.playerCamera);
    EXPECT_EQ(w.playerCamera->Owner().Tag(), "MainCamera");
    EXPECT_NE(w.onScreenInput, nullptr);

    // The water zones lie off the road inside the turns, each with its splash and its sound.
    ASSERT_EQ(w.waterZones.size(), 2u);
    for (const WaterSlowdown* water : w.waterZones) {
        EXPECT_TRUE(water->algaeBloom && water->waterEnterAudio);
        EXPECT_EQ(water->Owner().Parent(), track.root.Get());
        const Vector3 at = water->GetTransform().LocalPosition();
        // Starts above any real distance so that the first sample replaces it. The loop then walks
        // the lap in 2 m steps and keeps the smallest distance, so it approximates the nearest
        // road point.
        float nearestRoad = 1e9f;
        for (float d = 0; d < layout.LapLength(); d += 2.0f)
            nearestRoad = std::min(nearestRoad, Vector3::Distance(at, racingkit::TrackBuilder::PointAt(layout, d)));
        // Half the road width leads from the middle of the road to its edge, and 4 m more keep the
        // zone clear of it: a 10 m wide road would need more than 9 m.
        EXPECT_GT(nearestRoad, layout.roadWidth * 0.5f + 4.0f);
    }
    // The stunt table is the detectors' from the stage's first update on.
    EXPECT_FLOAT_EQ(vehicle::StuntTable::driftScoreRateStatic, w.stuntManager->driftScoreRate);
    EXPECT_EQ(vehicle::StuntTable::stuntsStatic.size(), 3u);
    EXPECT_EQ(StuntManager::jumpScoreRateStatic, 200.0f);
}

}  // namespace
