// Choosing a mode and level in the menu, and the stage coming up configured for it: the
// stored keys (through a process restart), the loader's clamps and fallbacks, the per-mode
// objects and the one platform holder.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/TextForm.h"
#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "game/stage/ModeSelectedManager.h"
#include "game/stage/ModeUI.h"
#include "game/stage/PlatformManager.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using engine::Settings;
using engine::Vector3;

class ModeSelectionTest : public StageFixture {
protected:
    ModeSelectedManager& Menu() { return engine::SceneObject::Create("Modes").AddComponent<ModeSelectedManager>(); }

    /// Whether the player's car stands on `point` (it may have settled on its springs).
    static bool PlayerAt(const RaceManager& race, Vector3 point) {
        const Vector3 at = race.Player()->GetTransform().Position();
        return Vector3::Distance(Vector3(at.x, 0.0f, at.z), Vector3(point.x, 0.0f, point.z)) < 0.05f &&
               std::abs(at.y - point.y) < 0.3f;
    }
    /// The spawn point `entry` of `mode`'s list.
    static Vector3 SpawnPoint(RaceManager& race, GameContentModeEnum mode, size_t entry) {
        return race.PlayerSpawnerTrans(mode)->at(entry)->GetTransform().Position();
    }
};

TEST_F(ModeSelectionTest, PlayStoresTheChoiceAndTheMode11LevelSetterClampsTheStoredLevel) {
    struct Case {
        GameContentModeEnum mode;
        int level;
        int storedLevel;  ///< after the Mode 11 setter's clamp to 0 … 3
    };
    for (const Case c : {Case{GameContentModeEnum::Mode3, 5, 3}, Case{GameContentModeEnum::Mode10, 2, 2},
                         Case{GameContentModeEnum::Mode1, 0, 0}, Case{GameContentModeEnum::Mode11, -1, 0}}) {
        SCOPED_TRACE(engine::ToText(c.mode) + " level " + std::to_string(c.level));
        ModeSelectedManager& menu = Menu();
        menu.SelectedCurrentMode(static_cast<int>(c.mode));
        menu.SelectedCurrentLevel(c.level);
        menu.Play();
        EXPECT_EQ(Settings::GetInt("CurrentModeType", -1), static_cast<int>(c.mode));
        EXPECT_EQ(Settings::GetInt("CurrentModeLevel", -9), c.storedLevel);
        EXPECT_EQ(RaceManager::CurrentMode, c.mode);
        EXPECT_EQ(RaceManager::Level, c.level);  // until a stage's loader reads the key
    }
}

TEST_F(ModeSelectionTest, PlayWithoutAModeRaisesCurrentModeIsNullAndChangesNothing) {
    ModeSelectedManager& menu = Menu();
    menu.SelectedCurrentMode(4);
    menu.SelectedCurrentLevel(1);
    menu.Play();
    menu.DeselectedMode();
    menu.SelectedCurrentLevel(2);
    try {
        menu.Play();
        ADD_FAILURE() << "Play without a mode went through";
    } catch (const ModeNotChosen& e) {
        EXPECT_STREQ(e.what(), "CurrentMode is NULL");
    }
    EXPECT_EQ(Settings::GetInt("CurrentModeType"), 4);
    EXPECT_EQ(Settings::GetInt("CurrentModeLevel"), 1);
    EXPECT_EQ(RaceManager::CurrentMode, GameContentModeEnum::Mode4);
    EXPECT_EQ(RaceManager::Level, 1);

    // Bound to a menu button, the error reaches the log and the button's other bindings run.
    engine::Button& button = engine::SceneObject::Create("Play").AddComponent<engine::Button>();
    button.onClick.AddBinding(menu, &ModeSelectedManager::Play);
    button.onClick.AddBinding(menu, &ModeSelectedManager::SelectedCurrentMode, 6);
    button.onClick.Invoke();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CurrentMode is NULL"));
    EXPECT_EQ(menu.currentMode, GameContentModeEnum::Mode6);
    EXPECT_EQ(Settings::GetInt("CurrentModeType"), 4);
}

TEST_F(ModeSelectionTest, TheChoiceOutlivesTheProcessAndTheStageStartsAtItsSpawnPoint) {
    UseSettingsFile();
    ModeSelectedManager& menu = Menu();
    menu.SelectedCurrentMode(3);
    menu.SelectedCurrentLevel(1);
    menu.Play();
    Settings::SetString("PlayerVehicle", "RED");

    Relaunch();
    EXPECT_EQ(RaceManager::CurrentMode, GameContentModeEnum::Mode1);  // a fresh process
    Load(2);
    RaceManager& race = *RaceManager::instance;
    ASSERT_TRUE(RunUntil([&] { return race.Player() != nullptr; }, 1.0f)) << log.Dump();
    EXPECT_EQ(RaceManager::CurrentMode, GameContentModeEnum::Mode3);
    EXPECT_EQ(RaceManager::Level, 1);
    EXPECT_EQ(race.Player()->Owner().Name(), "RED");
    EXPECT_TRUE(log.Contains("Loading Player Vehicle : RED"));
    EXPECT_PRED2(PlayerAt, race, SpawnPoint(race, GameContentModeEnum::Mode3, 1));
}

TEST_F(ModeSelectionTest, TheLoaderReadsStoredModesWithItsFallbacks) {
    struct Case {
        int storedMode;
        GameContentModeEnum runs;
        const char* vehicle;  ///< the player's car spawned
    };
    for (const Case c : {Case{12, GameContentModeEnum::Mode1, "RED"}, Case{-1, GameContentModeEnum::Mode1, "RED"},
                         Case{8, GameContentModeEnum::Mode8, "PoliceCar"}, Case{5, GameContentModeEnum::Mode5, "RED"},
                         Case{0, GameContentModeEnum::Default, "RED"}}) {
        SCOPED_TRACE("stored mode " + std::to_string(c.storedMode));
        RaceManager& race = PlayStage(c.storedMode, 0, "RED");
        EXPECT_EQ(RaceManager::CurrentMode, c.runs);
        EXPECT_EQ(race.Player()->Owner().Name(), c.vehicle);
        // A mode spawn point for a mode, the kit's grid slot for none.
        const Vector3 expected =
            c.runs == GameContentModeEnum::Default
                ? race.spawnpoints[static_cast<size_t>(race.playerStartRank - 1)]->GetTransform().Position()
                : SpawnPoint(race, c.runs, 0);
        EXPECT_PRED2(PlayerAt, race, expected);

        // An object of the Default mode is shown only in a stage whose stored mode was 0.
        engine::SceneObject& defaultOnly = engine::SceneObject::Create("DefaultOnly");
        defaultOnly.AddComponent<ModeUI>().showMode = GameContentModeEnum::Default;
        Frames(1);
        EXPECT_EQ(defaultOnly.ActiveSelf(), c.runs == GameContentModeEnum::Default);
    }
}

TEST_F(ModeSelectionTest, AFreshInstallRunsMode1Level0AndLevelsPastTheListTakeItsEnds) {
    RaceManager& fresh = *[&] {
        Load(2);
        return RaceManager::instance.Get();
    }();
    ASSERT_TRUE(RunUntil([&] { return fresh.Player() != nullptr; }, 1.0f)) << log.Dump();
    EXPECT_EQ(RaceManager::CurrentMode, GameContentModeEnum::Mode1);
    EXPECT_EQ(RaceManager::Level, 0);
    EXPECT_PRED2(PlayerAt, fresh, SpawnPoint(fresh, GameContentModeEnum::Mode1, 0));

    // Level 7 of a list of three: its last entry; a stored level below 0: its first.
    RaceManager& past = PlayStage(2, 7);
    EXPECT_EQ(RaceManager::Level, 7);
    EXPECT_PRED2(PlayerAt, past, SpawnPoint(past, GameContentModeEnum::Mode2, 2));
    RaceManager& below = PlayStage(2, -2);
    EXPECT_PRED2(PlayerAt, below, SpawnPoint(below, GameContentModeEnum::Mode2, 0));
}

TEST_F(ModeSelectionTest, OnePlatformHolderOutlivesTheMenuItCameFrom) {
    Load(1);
    PlatformManager* first = PlatformManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    Load(2);
    Load(1);
    Frames(1);
    EXPECT_EQ(PlatformManager::Instance.Get(), first);
    EXPECT_EQ(engine::FindObjectsOfType<PlatformManager>().size(), 1u);
}

}  // namespace
}  // namespace stage_test
