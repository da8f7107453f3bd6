// Stamina on the injectable clock: the first launch, the regular point and its ceiling, time
// away and app restarts on a real settings file (read back by a second process), the video
// top-up with its toasts, consuming, and what a damaged or edited store may hold.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "engine/prefs/SettingsStore.h"
#include "framework/economy/PowerPanel.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/framework/economy/EconomyFixture.h"

namespace {

using namespace engine;
using ZEM::PowerPanel;
using ZEM::Toast;

constexpr int64_t kFiveMinutes = 300;

class PowerPanelTest : public economy_test::EconomyFixture {
protected:
    /// The menu, up to the panel's first update.
    PowerPanel& StartPanel() {
        PowerPanel& panel = *BuildMenu().powerPanel;
        Step();
        return panel;
    }
    /// Runs `seconds` of game time in frames of 0.25 s: one stamina check a second.
    void RunChecks(int seconds = 2) { Step(seconds * 4, 0.25f); }

    static int StoredPower() { return Settings::GetInt("power", INT_MIN); }
    static std::string StoredDue() { return Settings::GetString("nextPowerUp", "<absent>"); }
    static std::string Due(int64_t offset) { return std::to_string(Now() + offset); }
    std::string Shown() { return MenuPart("PowerPanel/PowerTag/power").GetComponent<Label>()->Text(); }
    bool OfferShown() { return MenuPart("PowerPanel/PowerAdd").ActiveSelf(); }
    static void Store(std::optional<int> power, std::optional<std::string> due) {
        if (power) Settings::SetInt("power", *power);
        if (due) Settings::SetString("nextPowerUp", *due);
    }
    /// The app quits and starts again on the same file: only what was saved remains.
    void Relaunch(const std::string& path) {
        DestroyImmediate(*menu);
        Settings::Use(nullptr);
        ASSERT_TRUE(Settings::Open(path).IsPersistent());
        StartPanel();
    }
    static void ClearToasts() {
        for (Toast* t : Toasts()) DestroyImmediate(t->Owner());
    }

    test::TempFolder folder;
};

TEST_F(PowerPanelTest, FirstLaunchStoresTwentyAndTheNextPointInFiveMinutesWhichASecondProcessReads) {
    const std::string path = folder.File("settings.db");
    ASSERT_TRUE(Settings::Open(path).IsPersistent());
    PowerPanel& panel = StartPanel();
    const int64_t due = Now() + kFiveMinutes;
    EXPECT_EQ(StoredPower(), 20);
    EXPECT_EQ(StoredDue(), std::to_string(due));
    EXPECT_EQ(panel.nextPowerUp, due);
    EXPECT_EQ(Shown(), "20");
    EXPECT_EQ(MenuPart("PowerPanel/PowerAdd/addNum").GetComponent<Label>()->Text(), "+10");
    EXPECT_FALSE(OfferShown()) << "the pop-up starts closed";
    EXPECT_EQ(PowerPanel::Player_Power, "power");

    // Saved at once: a second process opening the file now sees both values.
    const pid_t pid = fork();
    if (pid == 0) {
        SettingsStore store(path);
        const bool same = store.GetInt("power", -1) == 20 && store.GetString("nextPowerUp") == std::to_string(due);
        _exit(same ? 0 : 1);
    }
    ASSERT_GT(pid, 0);
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second process read other values";
}

TEST_F(PowerPanelTest, ADuePointIsRegainedUpToTheCeilingAndAVideoSurplusFallsToIt) {
    struct Case {
        int stored;
        int64_t dueOffset;  ///< stored due time relative to now
        int afterStart;
        int afterNextDue;
    } cases[] = {
        {20, -1, 21, 22},                    // due while away: one point at start-up, the next five minutes later
        {49, 0, 50, 50},                     // due now counts; 50 stays 50
        {49, 10, 49, 50},                    // not yet due: the check ten seconds later gives it
        {50, -1, 50, 50}, {55, -1, 50, 50},  // above the ceiling after videos: the point lowers it
        {55, 10, 55, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " due " << c.dueOffset);
        Store(c.stored, Due(c.dueOffset));
        PowerPanel& panel = StartPanel();
        EXPECT_EQ(StoredPower(), c.afterStart);
        EXPECT_EQ(Shown(), std::to_string(c.afterStart));
        const int64_t wait = c.dueOffset > 0 ? c.dueOffset : kFiveMinutes;
        EXPECT_EQ(StoredDue(), Due(wait));
        EXPECT_EQ(panel.nextPowerUp, Now() + wait);

        clock->Advance(wait - 1);
        RunChecks();
        EXPECT_EQ(StoredPower(), c.afterStart) << "one second early";
        clock->Advance(1);
        RunChecks();
        EXPECT_EQ(StoredPower(), c.afterNextDue);
        EXPECT_EQ(Shown(), std::to_string(c.afterNextDue));
        EXPECT_EQ(StoredDue(), Due(kFiveMinutes));
        DestroyImmediate(*menu);
    }
}

TEST_F(PowerPanelTest, TwoHoursAwayGiveOnePointAndTheNextFiveMinutesAfterTheRestart) {
    const std::string path = folder.File("settings.db");
    ASSERT_TRUE(Settings::Open(path).IsPersistent());
    StartPanel();
    ASSERT_EQ(StoredPower(), 20);

    clock->Advance(2 * 3600);
    Relaunch(path);
    EXPECT_EQ(StoredPower(), 21) << "one point, however long the absence";
    EXPECT_EQ(StoredDue(), Due(kFiveMinutes));
    clock->Advance(kFiveMinutes - 1);
    RunChecks();
    EXPECT_EQ(StoredPower(), 21);
    clock->Advance(1);
    RunChecks();
    EXPECT_EQ(StoredPower(), 22);

    Relaunch(path);
    EXPECT_EQ(StoredPower(), 22) << "saved when it was regained";
    EXPECT_EQ(StoredDue(), Due(kFiveMinutes));
}

TEST_F(PowerPanelTest, TheChecksStandStillWhileGameTimeStops) {
    Store(30, Due(10));
    StartPanel();
    clock->Advance(60);
    Time::SetTimeScale(0.0f);
    RunChecks(10);
    EXPECT_EQ(StoredPower(), 30) << "the check is a delayed call on the game clock";
    Time::SetTimeScale(1.0f);
    RunChecks();
    EXPECT_EQ(StoredPower(), 31);
}

TEST_F(PowerPanelTest, UsePowerTakesOnePointOrRefusesWithALongToast) {
    struct Case {
        std::optional<int> stored;
        bool taken;
        std::optional<int> after;  ///< nothing: still absent
    } cases[] = {
        {1, true, 0},        {20, true, 19}, {0, false, 0}, {std::nullopt, false, std::nullopt},
        {-3, false, -3},      // refused and left as it is
        {INT_MAX, true, 49},  // an edited store: read as the ceiling
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "absent");
        Settings::DeleteAll();
        Store(c.stored, std::nullopt);
        ClearToasts();
        EXPECT_EQ(PowerPanel::usePower(), c.taken);
        if (c.after)
            EXPECT_EQ(StoredPower(), *c.after);
        else
            EXPECT_FALSE(Settings::HasKey("power"));
        const auto toasts = Toasts();
        ASSERT_EQ(toasts.size(), c.taken ? 0u : 1u);
        if (c.taken) continue;
        Toast& t = *toasts[0];
        EXPECT_EQ(t.toastText->Text(), "体力不足");
        EXPECT_EQ(t.toastBg->GetRectTransform()->SizeDelta(), Vector2(1280, 60)) << "long: the full width";
        EXPECT_EQ(t.GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, 0)) << "at the centre";
    }
}

TEST_F(PowerPanelTest, TheVideoAddsTenAboveTheCeilingWithTwoToastsAndThePopUpStaysOpen) {
    Store(45, Due(100));
    StartPanel();
    TapPart("PowerPanel/PowerTag/add");
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(Requests("Other原生"), 1);

    TapPart("PowerPanel/PowerAdd/BtnYes");
    EXPECT_EQ(log.Count("请求调用激励视频"), 1);
    EXPECT_EQ(StoredPower(), 55) << "no ceiling for videos";
    EXPECT_TRUE(OfferShown());
    const auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[0]->toastText->Text(), "添加10点体力");
    EXPECT_EQ(toasts[0]->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(toasts[0]->toastBg->GetRectTransform()->SizeDelta(), Vector2(1280, 60));
    EXPECT_EQ(toasts[1]->toastText->Text(), "激励成功，添加10点体力");
    EXPECT_EQ(toasts[1]->GetComponent<RectTransform>()->AnchoredPosition(), Vector2(0, -0.4f * 720));
    EXPECT_EQ(toasts[1]->toastBg->GetRectTransform()->SizeDelta(), Vector2(640, 60));
    RunChecks();
    EXPECT_EQ(Shown(), "55");

    TapPart("PowerPanel/PowerAdd/BtnNo");
    EXPECT_FALSE(OfferShown());
    EXPECT_EQ(Requests("Other原生"), 2);
    clock->Advance(100);
    RunChecks();
    EXPECT_EQ(StoredPower(), 50) << "the next point lowers the surplus";

    // The top-up never overflows: it stops at the store's limit.
    Store(PowerPanel::kPowerLimit - 5, std::nullopt);
    TapPart("PowerPanel/PowerTag/add");
    TapPart("PowerPanel/PowerAdd/BtnYes");
    EXPECT_EQ(StoredPower(), PowerPanel::kPowerLimit);
}

TEST_F(PowerPanelTest, AVideoThatDoesNotPayOutGrantsNothing) {
    StartAds(ZEM::AdFrame::Platform::VivoApk);  // the base adapter: requests are logged, never paid
    Store(30, Due(100));
    StartPanel();
    TapPart("PowerPanel/PowerTag/add");
    TapPart("PowerPanel/PowerAdd/BtnYes");
    EXPECT_EQ(log.Count("请求调用激励视频"), 1);
    EXPECT_EQ(StoredPower(), 30);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(PowerPanelTest, ADamagedOrEditedStoreKeepsTheStaminaWithinItsRules) {
    struct Case {
        const char* what;
        int power;
        std::string due;
        int afterStart;
        int64_t dueOffset;  ///< where the next point lies after start-up
        const char* warning;
    } cases[] = {
        {"a word", 30, "soon", 30, kFiveMinutes, "is not a due time"},
        {"empty", 30, "", 30, kFiveMinutes, "is not a due time"},
        {"trailing junk", 30, "1772589600x", 30, kFiveMinutes, "is not a due time"},
        {"negative", 30, "-5", 30, kFiveMinutes, "is not a due time"},
        {"ten years ahead", 30, Due(10LL * 365 * 24 * 3600), 30, kFiveMinutes, "is not a due time"},
        {"beyond one interval", 30, Due(kFiveMinutes + 1), 30, kFiveMinutes, "is not a due time"},
        {"one interval ahead is sound", 30, Due(kFiveMinutes), 30, kFiveMinutes, nullptr},
        {"negative stamina", -7, Due(100), 0, 100, "out of range"},
        {"huge stamina", INT_MAX, Due(100), 50, 100, "out of range"},
        {"above the limit", PowerPanel::kPowerLimit + 1, Due(100), 50, 100, "out of range"},
        {"at the limit is sound", PowerPanel::kPowerLimit, Due(100), PowerPanel::kPowerLimit, 100, nullptr},
    };
    const DateTime start = Clock::LocalNow();  // the due times above are relative to it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clock->Set(start);
        log.Clear();
        Store(c.power, c.due);
        StartPanel();
        EXPECT_EQ(StoredPower(), c.afterStart) << "no point for a damaged due time";
        EXPECT_EQ(StoredDue(), Due(c.dueOffset));
        if (c.warning)
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning)) << log.Dump();
        else
            EXPECT_FALSE(log.Contains(LogLevel::Warning, "PowerPanel")) << log.Dump();

        // Regeneration goes on by the rules: one point when the interval is over.
        clock->Advance(c.dueOffset);
        RunChecks();
        EXPECT_EQ(StoredPower(), std::min(c.afterStart + 1, 50));
        DestroyImmediate(*menu);
    }
}

TEST_F(PowerPanelTest, DamageWhileRunningStartsANewIntervalAndAnErasedStoreANewPlayer) {
    Store(30, Due(100));
    StartPanel();
    Settings::SetString("nextPowerUp", "garbage");
    clock->Advance(200);
    RunChecks();
    EXPECT_EQ(StoredPower(), 30) << "no point for a damaged due time";
    EXPECT_EQ(StoredDue(), Due(kFiveMinutes));

    Settings::DeleteKey("nextPowerUp");
    RunChecks();
    EXPECT_EQ(StoredPower(), 30);
    EXPECT_EQ(StoredDue(), Due(kFiveMinutes));

    Settings::DeleteAll();  // what the first run of the currency store and the log-off do
    RunChecks();
    EXPECT_EQ(StoredPower(), 20);
    EXPECT_EQ(Shown(), "20");
    EXPECT_EQ(StoredDue(), Due(kFiveMinutes));
}

}  // namespace
