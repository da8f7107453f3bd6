// The stage's driving panel as PlaceDrivingWidgets builds it, on the test track: the gearbox
// and assist toggles on either transmission, the chase vehicles (two, then the control hides),
// the stunt texts handed to the pop-up, and following the car the Mode 11 roster brings in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/driving/DrivingContent.h"
#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/ui/Toggle.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/driving/VehicleMenu.h"
#include "game/stage/widgets/CustomUI.h"
#include "game/stage/widgets/StuntData.h"
#include "game/stage/widgets/StuntWnd.h"
#include "racingkit/track/TrackBuilder.h"
#include "tests/game/driving/DrivingFixture.h"
#include "vehicle/FlipControl.h"
#include "vehicle/Gearbox.h"
#include "vehicle/VariableTransmission.h"
#include "vehicle/VehicleAssist.h"
#include "vehicle/VehicleBody.h"
#include "vehicle/VehicleCamera.h"

namespace {

using namespace engine;
using driving_test::DrivingFixture;

// Keeps the layout and the built track as members, because the driving site refers to them by
// address and the tests use the same layout to put cars on the road.
class VehicleMenuTest : public DrivingFixture {
protected:
    /// The track and the driving widgets on it.
    content::DrivingWidgets Stage() {
        // Assigned before its address goes into the site. The site's reset points stay empty here,
        // as these tests don't use the HUD's reset action.
        track = *racingkit::TrackBuilder::Build(layout);
        content::DrivingSite site;
        site.track = &track;
        site.layout = &layout;
        return content::PlaceDrivingWidgets(SceneObject::Create("Stage"), site);
    }

    racingkit::TrackLayout layout;
    racingkit::BuiltTrack track;
};

// Runs each case in its own world and compares the car's transmission, assist and flip settings
// with the toggles' final state.
TEST_F(VehicleMenuTest, TheGearboxToggleSetsTheAutomaticFlagOfEitherTransmission) {
    struct Case {
        const char* asset;
        bool autoShift;
        bool brakeIsReverse;  ///< a variable transmission always reverses on the brake
    };
    // Pairs each car with both toggle states. Only the manual sedan expects brakeIsReverse to be
    // false; the offroader keeps it true either way.
    for (const Case& c : {Case{"sedan", true, true}, Case{"sedan", false, false}, Case{"offroader", true, true},
                          Case{"offroader", false, true}}) {
        SCOPED_TRACE(std::string(c.asset) + (c.autoShift ? " automatic" : " manual"));
        // A fresh world removes the previous case's car and widgets, so the menu can't pick up an
        // old player. The content is registered again before Stage() builds from it.
        NewWorld();
        content::RegisterDrivingContent();
        content::DrivingWidgets widgets = Stage();
        vehicle::VehicleBody& car =
            PlayerCar(c.asset, racingkit::TrackBuilder::PointAt(layout, 40) + Vector3(0, 0.2f, 0));
        VehicleMenu& menu = *widgets.vehicleMenu;
        // Sets the opposite value first and lets it take effect, so that the next setting is a
        // real change. Without this, a case whose value matched the default could pass though the
        // toggle did nothing.
        menu.autoShiftToggle->SetIsOn(!c.autoShift);
        Steps(2);
        menu.autoShiftToggle->SetIsOn(c.autoShift);
        menu.assistToggle->SetIsOn(c.autoShift);  // the assist follows its own toggle the same way
        Steps(2);
        ASSERT_EQ(menu.newVehicle.Get(), &car.Owner());
        EXPECT_EQ(car.GetTransmission()->automatic, c.autoShift);
        EXPECT_EQ(car.brakeIsReverse, c.brakeIsReverse);
        // The transmission's actual type decides which of the menu's two references must be set;
        // the other has to be null, so exactly one is filled.
        const bool isGearbox = dynamic_cast<vehicle::Gearbox*>(car.GetTransmission()) != nullptr;
        EXPECT_EQ(menu.gearbox.Get() != nullptr, isGearbox);
        EXPECT_EQ(menu.varTrans.Get() != nullptr, !isGearbox);
        EXPECT_EQ(car.GetComponent<vehicle::VehicleAssist>()->Enabled(), c.autoShift);
        const auto* flip = car.GetComponent<vehicle::FlipControl>();
        // Both toggles were given c.autoShift, so it also predicts the flip settings: (10, 10,
        // -10) with stopFlip on for the automatic cases, zero and off for the manual ones.
        EXPECT_EQ(flip->flipPower, c.autoShift ? Vector3(10, 10, -10) : Vector3::Zero);
        EXPECT_EQ(flip->stopFlip, c.autoShift);
        EXPECT_EQ(widgets.followCamera->target.Get(), &car.Owner());
    }
}

// Presses the control three times and follows the cars, the control and the counter after each
// press.
TEST_F(VehicleMenuTest, SpawnsTwoChaseVehiclesThenHidesTheControl) {
    content::DrivingWidgets widgets = Stage();
    vehicle::VehicleBody& player =
        PlayerCar("sedan", racingkit::TrackBuilder::PointAt(layout, 90) + Vector3(0, 0.2f, 0));
    VehicleMenu& menu = *widgets.vehicleMenu;
    Steps(2);
    ASSERT_EQ(menu.spawnRobotTrans.size(), 3u);
    ASSERT_TRUE(menu.bot->ActiveSelf());

    // Collects the position each spawn point would give, 5 m along world z from it, because the
    // test doesn't assume which point is used.
    std::vector<Vector3> allowed;
    for (const auto& point : menu.spawnRobotTrans)
        allowed.push_back(point->GetTransform().Position() + Vector3(0, 0, 5));
    // Searches the scene afresh on each call, so the count is current. The player is tagged
    // "Player" and is therefore not among the objects looked through; the name picks out the
    // spawned copies.
    auto chasers = [] {
        std::vector<SceneObject*> out;
        for (SceneObject* o : FindAllWithTag("Untagged"))
            if (o->Name() == "ChaseVehicleDamage (Clone)") out.push_back(o);
        return out;
    };

    // The first one: 5 m beyond one of the spawn points, heading along spawnRot, and it
    // hunts the player down.
    menu.SpawnBot();
    ASSERT_EQ(chasers().size(), 1u);
    SceneObject& chaser = *chasers()[0];
    const Vector3 at = chaser.GetTransform().Position();
    bool onAPoint = false;
    // One match within a millimetre is enough, whichever point it belongs to.
    for (const Vector3& p : allowed) onAPoint = onAPoint || Vector3::Distance(at, p) < 1e-3f;
    EXPECT_TRUE(onAPoint) << ToText(at);
    // Both vectors have unit length, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(Vector3::Dot(chaser.GetTransform().Forward(), menu.spawnRot.Normalized()), 0.999f);
    // Measured before any step moves the cars. After six seconds the gap must be less than half: a
    // start 80 m away has to shrink below 40 m.
    const float startDistance = Vector3::Distance(at, player.GetTransform().Position());
    Seconds(6.0f);
    EXPECT_LT(Vector3::Distance(chaser.GetTransform().Position(), player.GetTransform().Position()),
              startDistance * 0.5f);

    // The second press makes the second; the third makes none and hides the control.
    menu.SpawnBot();
    EXPECT_EQ(chasers().size(), 2u);
    EXPECT_TRUE(menu.bot->ActiveSelf());
    menu.SpawnBot();
    EXPECT_EQ(chasers().size(), 2u);
    EXPECT_FALSE(menu.bot->ActiveSelf());
    // The counter counts presses, not cars: it reaches 3 although only two chasers exist.
    EXPECT_EQ(menu.spawnedBot, 3);
}

// Lifts the car off the road to force a jump, then watches the pop-up during the fall and the
// panel after the landing.
TEST_F(VehicleMenuTest, TheStuntUnderWayShowsInThePopupAndStaysTwoSecondsOnThePanel) {
    content::DrivingWidgets widgets = Stage();
    vehicle::VehicleBody& car = PlayerCar("sedan", racingkit::TrackBuilder::PointAt(layout, 40) + Vector3(0, 0.2f, 0));
    Steps(2);
    // The height gives the car a fall long enough to count as a jump; the rotation is kept so that
    // it comes down on its wheels.
    car.Teleport(car.GetTransform().Position() + Vector3(0, 25, 0), car.GetTransform().Rotation());
    const Label* name = widgets.customUI->stuntWnd->stuntData->stuntNameText.Get();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->Owner().Name(), "StuntNameText");
    std::string shown;
    // A step has to run before the loop reads the wheel count, so that it describes the lifted car
    // and not the one that stood on the road.
    Steps(1);
    // Ends at the first wheel contact; the limit of 200 steps keeps a car that never lands from
    // hanging the test.
    for (int i = 0; i < 200 && car.GroundedWheelCount() == 0; ++i) {  // the fall
        Steps(1);
        // Keeps the last text that wasn't empty, since the label may be cleared by the time the
        // loop ends.
        if (!name->Text().empty()) shown = name->Text();
    }
    // rfind with position 0 can only match at the start, so this asks whether the text begins with
    // "Jump "; the rest is left open because it varies with the fall.
    EXPECT_EQ(shown.rfind("Jump ", 0), 0u) << shown;
    EXPECT_EQ(widgets.customUI->stuntWnd->stuntData->stuntTimeText->Text(), "");
    EXPECT_EQ(widgets.vehicleMenu->stuntText->Text().rfind("Jump ", 0), 0u);
    Seconds(1.0f);  // landed: the panel still shows the last stunt
    EXPECT_FALSE(widgets.vehicleMenu->stuntText->Text().empty());
    // Together with the second above this makes 2.5 s since the landing, past the two seconds for
    // which the panel keeps the text.
    Seconds(1.5f);
    EXPECT_TRUE(widgets.vehicleMenu->stuntText->Text().empty());
    EXPECT_EQ(widgets.vehicleMenu->scoreText->Text().rfind("Score: ", 0), 0u);
    // The exact score depends on the physics, so the test only requires that the jump earned
    // something.
    EXPECT_NE(widgets.vehicleMenu->scoreText->Text(), "Score: 0");
}

TEST_F(VehicleMenuTest, FollowsTheCarTheMode11RosterBringsIn) {
    content::DrivingWidgets widgets = Stage();
    vehicle::VehicleBody& first =
        PlayerCar("sedan", racingkit::TrackBuilder::PointAt(layout, 40) + Vector3(0, 0.2f, 0));
    Steps(2);
    // Made with Car and not PlayerCar, so this one has no "Player" tag from the fixture. The first
    // car keeps its tag, and the menu has to change over because of the event.
    vehicle::VehicleBody& next = Car("offroader", racingkit::TrackBuilder::PointAt(layout, 60) + Vector3(0, 0.2f, 0));
    DefaultModeHooks::state.carSelected.Invoke(next.GetTransform());  // the roster's event
    // Gives the menu and the follow camera time to take over the new car before their references
    // are compared.
    Steps(2);
    EXPECT_EQ(widgets.vehicleMenu->newVehicle.Get(), &next.Owner());
    EXPECT_EQ(widgets.followCamera->target.Get(), &next.Owner());
    EXPECT_EQ(widgets.vehicleMenu->trans.Get(), next.GetTransmission());
    EXPECT_NE(widgets.vehicleMenu->newVehicle.Get(), &first.Owner());
}

}  // namespace
