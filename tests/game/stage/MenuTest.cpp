// The menu scene: the start window on the first visit of a process, the main menu and the
// loop banner on return visits, the objects hidden on every visit, and the mode and level
// buttons (as many levels as the stage has spawn points) that commit the choice and open the
// garage.

#include <gtest/gtest.h>

#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "game/stage/MenuControls.h"
#include "game/stage/RaceManager.h"
#include "game/stage/UIMenuManager.h"
#include "racingkit/menu/GarageMenu.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using engine::SceneObject;

class MenuTest : public StageFixture {
protected:
    static UIMenuManager& Menu() { return *UIMenuManager::Instance; }
    static bool Shown(const engine::Ref<SceneObject>& o) { return o && o->ActiveSelf(); }
    static SceneObject* Garage() {
        for (const auto& o : Menu().displayWhenStart)
            if (o && o->GetComponent<racingkit::GarageMenu>()) return o.Get();
        return nullptr;
    }
};

TEST_F(MenuTest, TheFirstVisitShowsTheStartWindowAndReturnsShowTheMainMenu) {
    Load(1);
    EXPECT_TRUE(Shown(Menu().StartWnd));
    EXPECT_FALSE(Shown(Menu().MainMenuWnd));
    ASSERT_NE(Garage(), nullptr);
    EXPECT_FALSE(Garage()->ActiveSelf());
    EXPECT_FALSE(ZEM::AdFrame::AdMgr::HasLoopBanner);

    // Start, a mode (its level row alone shows), a level: the choice is committed and the
    // garage opens.
    Tap(Part("Canvas", "StartWnd/StartBtn"));
    EXPECT_TRUE(Shown(Menu().MainMenuWnd));
    Tap(Part("Canvas", "MainMenuWnd/" + menu_controls::ModeButtonName(10)));
    EXPECT_TRUE(Part("Canvas", "MainMenuWnd/Levels/Mode10Levels").ActiveSelf());
    EXPECT_FALSE(Part("Canvas", "MainMenuWnd/Levels/Mode1Levels").ActiveSelf());
    Tap(Part("Canvas", "MainMenuWnd/Levels/Mode10Levels/" + menu_controls::LevelButtonName(10, 2)));
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeType"), 10);
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), 2);
    EXPECT_EQ(RaceManager::CurrentMode, GameContentModeEnum::Mode10);
    EXPECT_FALSE(Shown(Menu().MainMenuWnd));
    EXPECT_TRUE(Garage()->ActiveSelf());

    // Back from a stage: the main menu at once, the banner loop, everything else hidden.
    Load(2);
    Load(1);
    EXPECT_FALSE(Shown(Menu().StartWnd));
    EXPECT_TRUE(Shown(Menu().MainMenuWnd));
    EXPECT_FALSE(Garage()->ActiveSelf());
    EXPECT_TRUE(ZEM::AdFrame::AdMgr::HasLoopBanner);
}

TEST_F(MenuTest, EachModeOffersTheLevelsTheStageHasSpawnPointsFor) {
    Load(1);
    struct Case {
        int mode, levels;
    };
    for (const Case c : {Case{1, 3}, Case{6, 3}, Case{8, 3}, Case{10, 5}, Case{11, 4}}) {
        int n = 0;
        while (Part("Canvas", "MainMenuWnd/Levels")
                   .Find(engine::Format("Mode{0}Levels/", c.mode) + menu_controls::LevelButtonName(c.mode, n)))
            ++n;
        EXPECT_EQ(n, c.levels) << "mode " << c.mode;
    }
}

}  // namespace
}  // namespace stage_test
