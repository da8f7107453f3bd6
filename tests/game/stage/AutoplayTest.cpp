// The autoplay bot: its command line, and a racing stage played from the start scene through
// the menu and the garage to the finish and back, headless, as `zem_game --autoplay` runs it.

#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "engine/prefs/Settings.h"
#include "game/stage/autoplay/AutoplayBot.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "game/stage/autoplay/AutoplayRun.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

AutoplayOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "zem_game");
    return AutoplayOptions::Parse(static_cast<int>(args.size()), args.data());
}

class AutoplayTest : public StageFixture {
protected:
    /// The game from its first scene under the bot, frames as the game's autoplay loop runs them.
    int Autoplay(std::vector<const char*> args) {
        const AutoplayOptions options = Parse(std::move(args));
        EXPECT_TRUE(options.error.empty()) << options.error;
        engine->LoadSceneNow(0);
        return RunAutoplay(*engine, options);
    }
};

TEST(AutoplayOptionsTest, ReadsItsFlagsAndLeavesTheGamesAlone) {
    const AutoplayOptions o = Parse({"--headless", "--autoplay", "--mode", "3", "--level=2", "--vehicle", "RED",
                                     "--seed", "4000000000", "--settings-db", "x.db"});
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.enabled);
    EXPECT_EQ(o.mode, 3);
    EXPECT_EQ(o.level, 2);
    EXPECT_EQ(o.vehicle, "RED");
    EXPECT_EQ(o.seed, 4000000000u);
    EXPECT_FALSE(Parse({"--headless"}).enabled);
    // --autoplay without a mode is another bot's (the road run's, with --scene Game).
    for (const auto& other : {Parse({"--autoplay"}), Parse({"--autoplay", "--scene", "Game"})}) {
        EXPECT_FALSE(other.enabled);
        EXPECT_TRUE(other.error.empty()) << other.error;
    }

    struct Bad {
        std::vector<const char*> args;
        const char* error;
    };
    for (const Bad& bad :
         {Bad{{"--autoplay", "--level", "1"}, "go with --autoplay --mode N"},
          Bad{{"--autoplay", "--mode", "12"}, "--mode needs a mode from 1 to 11, got '12'"},
          Bad{{"--autoplay", "--mode", "1", "--level", "-1"}, "--level needs a level from 0, got '-1'"},
          Bad{{"--autoplay", "--mode", "1", "--seed", "-5"}, "--seed needs a number"},
          Bad{{"--autoplay", "--mode"}, "--mode needs a value (N)"}, Bad{{"--mode", "2"}, "go with --autoplay"}})
        EXPECT_NE(Parse(bad.args).error.find(bad.error), std::string::npos) << Parse(bad.args).error;
}

TEST_F(AutoplayTest, ARacingStageIsPlayedFromTheStartSceneToTheFinishAndBackToTheMenu) {
    EXPECT_EQ(Autoplay({"--autoplay", "--mode", "1", "--level", "0", "--seed", "7"}), 0) << log.Dump();
    const std::string line = AutoplayBot::StatusLine();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m,
                                 std::regex("autoplay: mode=1 level=0 vehicle=SMOKE outcome=finished place=([1-5])/5 "
                                            "race_time=([0-9.]+) gold_before=10000 gold_after=([0-9]+) "
                                            "stage_time=([0-9.]+)s")))
        << line;
    const int place = std::stoi(m[1]);
    const int goldAfter = std::stoi(m[3]);
    // The race reward of the place (3000, 2000, 1000, then nothing) and the stage's gold.
    const int reward = place <= 3 ? 4000 - 1000 * place : 0;
    EXPECT_GT(goldAfter, 10000 + reward) << line;
    EXPECT_EQ(engine::Settings::GetInt("Currency"), goldAfter);
    EXPECT_EQ(ActiveScene(), 1);
}

TEST_F(AutoplayTest, WhatTheMenuCannotGiveEndsTheRunWithItsReason) {
    EXPECT_EQ(Autoplay({"--autoplay", "--mode", "2", "--vehicle", "Nope"}), 1);
    EXPECT_NE(AutoplayBot::StatusLine().find("outcome=error reason=\"the garage has no vehicle 'Nope'\""),
              std::string::npos)
        << AutoplayBot::StatusLine();
    EXPECT_EQ(ActiveScene(), 1);
}

}  // namespace
}  // namespace stage_test
