// Mode 8 played by the autoplay bot, headless, from the start scene through the menu: the
// police car hunts the fugitives the stage spawns, which flee with their AvoidAI, the minimap
// shows the chased one, and the status line says how it ended.
//
// The stage is the stage suite's, with the driving parts put in as the stage builder puts
// them: the robot templates made fleeing ones (AddFleeingDriver) and the driving widgets on
// the track (PlaceDrivingWidgets), each only where the stage does not do it yet itself.

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "content/driving/DrivingContent.h"
#include "content/menu/MenuContent.h"
#include "content/platform/PlatformContent.h"
#include "content/stage/StageContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/stage/ai/AvoidAI.h"
#include "game/stage/autoplay/AutoplayBot.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "game/stage/autoplay/AutoplayRun.h"
#include "game/stage/driving/VehicleMenu.h"
#include "game/stage/widgets/MiniMapWnd.h"
#include "racingkit/track/TrackBuilder.h"
#include "tests/game/stage/StageFixture.h"
#include "vehicle/VehicleBody.h"

namespace {

using namespace engine;

SceneObject* RootNamed(const std::string& name) {
    for (SceneObject* root : Engine::Current().SceneForNewObjects().Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

bool HasDrivingWidgets() {
    for (SceneObject* root : Engine::Current().SceneForNewObjects().Roots())
        if (root->GetComponentInChildren<VehicleMenu>(true)) return true;
    return false;
}

/// The stage scene with the driving widgets on its track.
void BuildStageWithDriving() {
    content::BuildStageScene();
    if (HasDrivingWidgets()) return;
    static const content::StageData data = content::LoadStageData();
    racingkit::BuiltTrack track;
    track.root = RootNamed("Track");
    if (!track.root) return;
    track.waypoints = track.root->Find("Waypoints");
    content::DrivingSite site;
    site.track = &track;
    site.layout = &data.layout.track.layout;
    for (int i = 0; i < track.waypoints->ChildCount(); i += 4) site.resetPoints.push_back(track.waypoints->GetChild(i));
    if (SceneObject* camera = RootNamed("PlayerCamera")) site.playerCamera = camera->GetComponent<Camera>();
    content::PlaceDrivingWidgets(SceneObject::Create("StageDriving"), site);
}

class PoliceChaseTest : public stage_test::StageFixture {
protected:
    PoliceChaseTest() {
        content::RegisterDrivingContent();
        for (const content::StageVehicle& robot : content::LoadStageData().layout.robots)
            Resources::RegisterTemplate(content::kRobotFolder + robot.name, [robot](SceneObject& root) {
                const Color colour = content::ColourFromNumbers(robot.colour).value_or(Color::White);
                if (content::MakeVehicleTemplate(root, robot.tuning, colour, "AviodAI"))
                    content::AddFleeingDriver(root);
            });
        engine->SetBuildList(
            {{"Start", content::BuildStartScene}, {"Menu", content::BuildMenuScene}, {"Stage", BuildStageWithDriving}});
    }
};

TEST_F(PoliceChaseTest, TheBotChasesTheFleeingFugitiveInMode8) {
    std::vector<const char*> args{"zem_game", "--autoplay", "--mode",    "8",      "--level",
                                  "0",        "--vehicle",  "PoliceCar", "--seed", "3"};
    const AutoplayOptions options = AutoplayOptions::Parse(static_cast<int>(args.size()), args.data());
    ASSERT_TRUE(options.error.empty()) << options.error;
    engine->LoadSceneNow(0);
    AutoplayBot::Start(options);

    int fugitives = 0;
    bool fled = false, shownOnTheMap = false;
    for (int frame = 0; frame < 60 * 600 && !engine->QuitRequested(); ++frame) {
        engine->Tick(kAutoplayFrameSeconds);
        const auto drivers = FindObjectsOfType<AvoidAI>();
        fugitives = std::max(fugitives, static_cast<int>(drivers.size()));
        for (const AvoidAI* ai : drivers) fled = fled || (ai->close && ai->vp && ai->vp->Accel() > 0.0f);
        if (const MiniMapWnd* map = FindObjectOfType<MiniMapWnd>())
            shownOnTheMap = shownOnTheMap || (map->ai && map->ai->GetComponent<AvoidAI>() && map->aiIcon &&
                                              map->aiIcon->Owner().ActiveSelf());
    }
    AutoplayBot::Interrupt();
    EXPECT_EQ(AutoplayBot::ExitCode(), 0) << log.Dump();
    EXPECT_EQ(fugitives, 2);
    EXPECT_TRUE(fled);
    EXPECT_TRUE(shownOnTheMap);
    const std::string line = AutoplayBot::StatusLine();
    EXPECT_TRUE(std::regex_match(line, std::regex("autoplay: mode=8 level=0 vehicle=PoliceCar outcome=(caught "
                                                  "fugitive=\\S+ chase_time|escaped fugitive=\\S+ distance)=[0-9.]+ "
                                                  "gold_before=[0-9]+ gold_after=[0-9]+ stage_time=[0-9.]+s")))
        << line;
    std::printf("%s\n", line.c_str());
}

}  // namespace
