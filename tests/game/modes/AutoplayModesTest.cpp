// Modes 10 and 11 played by the autoplay bot from the start scene through the menu and the
// garage, to a win and to a failure each, headless, as `zem_game --autoplay` plays them: the
// rules' prompts and dialogs, the gold, the level stored, the gold summary, the result
// advertisement and the stage coming back.

#include <gtest/gtest.h>

#include <regex>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/modes/mode10/M10_Target.h"
#include "game/modes/mode11/M11_CarCollider.h"
#include "game/modes/mode11/M11_ColliderZombie.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/AutoplayBot.h"
#include "tests/game/modes/ModeStageFixture.h"

namespace modes_test {
namespace {

class AutoplayModesTest : public ModeStageFixture {
protected:
    /// The status line's value of `key` (asserting the line has it).
    static std::string Field(const std::string& key) {
        std::smatch m;
        const std::string& line = AutoplayBot::StatusLine();
        if (!std::regex_search(line, m, std::regex(" " + key + "=([^ ]+)"))) {
            ADD_FAILURE() << "no " << key << " in: " << line;
            return {};
        }
        return m[1];
    }
    static int IntField(const std::string& key) { return std::stoi("0" + Field(key)); }

};

TEST_F(AutoplayModesTest, Mode10Level2IsParkedForThreeSecondsPaidAndTheNextLevelComesUp) {
    float heldSince = -1.0f, wonAt = -1.0f;
    const int code = Autoplay(Options({"--autoplay", "--mode", "10", "--level", "2"}), [&] {
        const M10_Target* zone = engine::FindObjectOfType<M10_Target>();
        if (!zone || wonAt >= 0.0f) return;
        if (!zone->allPonitTrigger) heldSince = -1.0f;
        else if (heldSince < 0.0f) heldSince = engine::Time::GameTime();
        if (zone->hasWin) wonAt = engine::Time::GameTime();
    });
    ASSERT_EQ(code, 0) << AutoplayBot::StatusLine() << "\n" << log.Dump();
    EXPECT_EQ(Field("outcome"), "won");
    EXPECT_EQ(IntField("reward"), 1500);

    // Every corner sensor covered for 3 s (the count runs on the 0.02 s physics steps).
    ASSERT_GE(heldSince, 0.0f);
    EXPECT_NEAR(wonAt - heldSince, 3.0f, 0.05f);

    ASSERT_TRUE(dialogs.Seen("胜利"));
    const SeenDialog& win = dialogs["胜利"];
    EXPECT_EQ(win.content, "恭喜获得1500金币\n 是否前往下一关");
    EXPECT_EQ(win.confirm, "下一关");
    EXPECT_EQ(win.goldStored, IntField("gold_before") + 1500);
    // Confirming stored the next level before the summary, while the stage was still up.
    ASSERT_TRUE(dialogs.Seen("获得金币"));
    EXPECT_EQ(dialogs["获得金币"].levelStored, 3);
    EXPECT_TRUE(dialogs["获得金币"].stageLive);
    // The stage came back at level 3, with 100 points.
    EXPECT_EQ(IntField("level_stored"), 3);
    EXPECT_EQ(IntField("level_after"), 3);
    EXPECT_EQ(IntField("score_after"), 100);
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeLevel"), 3);
}

TEST_F(AutoplayModesTest, Mode10FailsAtTheThirdObstacleTouchHalfASecondApart) {
    PlayToFail();
    std::vector<std::pair<int, float>> scores;
    const int code = Autoplay(Options({"--autoplay", "--mode", "10", "--level", "1"}), [&] {
        if (!RaceManager::instance || !dialogs.Seen("获得金币")) {
            if (scores.empty() || scores.back().first != M10_Manager::score)
                scores.emplace_back(M10_Manager::score, engine::Time::GameTime());
        }
    });
    ASSERT_EQ(code, 0) << AutoplayBot::StatusLine() << "\n" << log.Dump();
    EXPECT_EQ(Field("outcome"), "failed");
    EXPECT_EQ(IntField("score"), 70);

    // 100 → 90 → 80 → 70, each touch at least 0.5 s after the one before.
    std::vector<int> values;
    for (const auto& [score, at] : scores) values.push_back(score);
    ASSERT_GE(values.size(), 4u);
    EXPECT_EQ(std::vector<int>(values.begin(), values.begin() + 4), (std::vector<int>{100, 90, 80, 70}));
    for (size_t i = 2; i < 4; ++i) EXPECT_GE(scores[i].second - scores[i - 1].second, 0.5f);

    ASSERT_TRUE(dialogs.Seen("游戏结束"));
    EXPECT_EQ(dialogs["游戏结束"].content, "您的车碰撞次数太多\n游戏失败");
    EXPECT_EQ(dialogs["游戏结束"].confirm, "");
    EXPECT_EQ(dialogs["游戏结束"].goldStored, IntField("gold_before"));
    ASSERT_TRUE(dialogs.Seen("获得金币"));
    EXPECT_GT(dialogs["获得金币"].gameTime, dialogs["游戏结束"].gameTime + 1.5f);  // after the prompt faded
    EXPECT_TRUE(log.Contains("Restart"));
    // The same level again, with 100 points.
    EXPECT_EQ(IntField("level_stored"), 1);
    EXPECT_EQ(IntField("level_after"), 1);
    EXPECT_EQ(IntField("score_after"), 100);
}

TEST_F(AutoplayModesTest, Mode11IsWonByTheSmashWithTheDialogTheGoldAndTheResultAd) {
    int mostScored = 0;
    const int code = Autoplay(Options({"--autoplay", "--mode", "11", "--level", "1"}), [&] {
        for (const M11_ColliderZombie* sensor : engine::FindObjectsOfType<M11_ColliderZombie>())
            mostScored = std::max(mostScored, static_cast<int>(sensor->TriggerName.size()));
    });
    ASSERT_EQ(code, 0) << AutoplayBot::StatusLine() << "\n" << log.Dump();
    EXPECT_EQ(Field("outcome"), "won");
    const int score = IntField("score");
    EXPECT_GE(score, 81);
    EXPECT_EQ(IntField("reward"), 1000);
    EXPECT_GE(mostScored, 9);  // a car's sensor counts each part once

    ASSERT_TRUE(dialogs.Seen("游戏胜利"));
    EXPECT_EQ(dialogs["游戏胜利"].content, "您把这个敌人打倒了\n恭喜获得1000金币\n是否前往打倒下一个敌人");
    EXPECT_EQ(dialogs["游戏胜利"].confirm, "下一关");
    EXPECT_EQ(dialogs["游戏胜利"].goldStored, IntField("gold_before") + 1000);
    // The result advertisement with the win, and again with the summary.
    EXPECT_GE(log.Count("Result Native"), 2);
    ASSERT_TRUE(dialogs.Seen("获得金币"));
    EXPECT_GT(dialogs["获得金币"].gameTime, dialogs["游戏胜利"].gameTime);
    EXPECT_TRUE(dialogs["获得金币"].stageLive);
    EXPECT_EQ(IntField("level_stored"), 1);
}

// Issue: a menu choice whose name is also a later roster car ("RED" is car 1) must not stop
// that car's countdown: every car starts its own, and the stage fails after the fourth.
TEST_F(AutoplayModesTest, Mode11FailsWhenAllFourCarsAreUsedEvenWhenTheMenuChoseRED) {
    PlayToFail();
    std::vector<std::string> contacts;
    const int code = Autoplay(Options({"--autoplay", "--mode", "11", "--level", "0", "--vehicle", "RED"}), [&] {
        if (const M11_CarCollider* zone = engine::FindObjectOfType<M11_CarCollider>())
            if (zone->triggerCarName.size() > contacts.size()) contacts = zone->triggerCarName;
    });
    ASSERT_EQ(code, 0) << AutoplayBot::StatusLine() << "\n" << log.Dump();
    EXPECT_EQ(Field("outcome"), "failed");
    EXPECT_EQ(IntField("cars"), 4);
    EXPECT_EQ(IntField("score"), 0);
    EXPECT_EQ(contacts, (std::vector<std::string>{"RED", "RED", "BIGBIS", "LR"}));
    EXPECT_FALSE(log.Contains("这辆车已经碰撞过了"));
    EXPECT_TRUE(log.Contains("失败"));

    ASSERT_TRUE(dialogs.Seen("游戏失败"));
    EXPECT_EQ(dialogs["游戏失败"].content, "您已经没有车辆了\n游戏失败");
    EXPECT_EQ(dialogs["游戏失败"].confirm, "");
    EXPECT_GE(log.Count("Result Native"), 2);
    ASSERT_TRUE(dialogs.Seen("获得金币"));
    EXPECT_GE(dialogs["获得金币"].gameTime, dialogs["游戏失败"].gameTime + 1.5f);  // the dialog closed itself
    EXPECT_TRUE(dialogs["获得金币"].stageLive);
    EXPECT_EQ(M11_Manager::currentCarIndex, 0);  // reset by the restart
}

}  // namespace
}  // namespace modes_test
