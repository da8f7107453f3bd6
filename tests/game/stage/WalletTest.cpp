// The gold wallet in the menu: the first run's reset (which keeps telemetry's keys), credits
// on the stored balance, deductions, the garage's purchase questions with and without enough
// gold, the gold display and its video offer, and a balance read back by the next process.

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Objects.h"
#include "engine/prefs/Settings.h"
#include "framework/economy/ResourceWnd.h"
#include "framework/economy/WalletGarageMenu.h"
#include "framework/ui/HUDWnd.h"
#include "game/stage/MenuControls.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/economy/PlayerData.h"
#include "tests/game/stage/StageFixture.h"

namespace stage_test {
namespace {

using engine::Settings;
using racingkit::PlayerData;

class WalletTest : public StageFixture {
protected:
    /// The menu, and the garage opened the player's way: start, a mode, a level.
    ZEM::WalletGarageMenu& Garage() {
        Load(1);
        Tap(Part("Canvas", "StartWnd/StartBtn"));
        Tap(Part("Canvas", "MainMenuWnd/" + menu_controls::ModeButtonName(1)));
        Tap(Part("Canvas", "MainMenuWnd/Levels/Mode1Levels/" + menu_controls::LevelButtonName(1, 0)));
        auto* garage = engine::FindObjectOfType<ZEM::WalletGarageMenu>();
        EXPECT_NE(garage, nullptr);
        return *garage;
    }
    static const engine::Label& GoldLabel() { return *ZEM::ResourceWnd::instance->goldText; }
    /// Chooses the vehicle named `name` in the garage.
    static void Choose(ZEM::WalletGarageMenu& garage, const std::string& name) {
        for (size_t i = 0; i < garage.vehicles.size() && garage.CurrentVehicle()->name != name; ++i)
            garage.NextVehicle();
        ASSERT_EQ(garage.CurrentVehicle()->name, name);
    }
};

TEST_F(WalletTest, TheFirstRunErasesTheStoreButTelemetryAndStartsWith10000) {
    Settings::SetInt("power", 5);
    Settings::SetInt("PrivacyWnd", 1);  // another subsystem's key, which nothing in the menu writes again
    Settings::SetString("user_uuid", "aB3dE5gH7jK9mN1p");
    Settings::SetString("behavior_data", R"({"level_num":2})");
    Settings::SetInt("game_time", 42);
    Settings::SetInt("is_active", 1);
    Settings::SetInt("ismailiang", 1);
    Load(1);
    EXPECT_TRUE(log.Contains("Player data has been reset."));
    EXPECT_EQ(Settings::GetInt("Currency"), 10000);
    EXPECT_EQ(PlayerData::currency, 10000);
    EXPECT_NE(Settings::GetInt("power"), 5);  // the stamina panel starts a new player
    EXPECT_FALSE(Settings::HasKey("PrivacyWnd"));
    EXPECT_EQ(Settings::GetString("user_uuid"), "aB3dE5gH7jK9mN1p");
    EXPECT_EQ(Settings::GetString("behavior_data"), R"({"level_num":2})");
    EXPECT_EQ(Settings::GetInt("game_time"), 42);
    EXPECT_EQ(Settings::GetInt("is_active"), 1);
    EXPECT_EQ(Settings::GetInt("ismailiang"), 1);
    EXPECT_EQ(Settings::GetInt("SMOKE"), 1);  // the garage's owned vehicle, stored after the reset
    EXPECT_EQ(GoldLabel().Text(), "10000");

    // The next visit finds a balance: nothing is erased.
    log.Clear();
    Settings::SetInt("power", 5);
    Load(1);
    EXPECT_FALSE(log.Contains("Player data has been reset."));
    EXPECT_EQ(Settings::GetInt("power"), 5);
}

TEST_F(WalletTest, CreditsGoOnTheStoredBalanceAndDeductionsNeedGold) {
    Load(1);
    // A stale in-memory balance: the stored one counts.
    Settings::SetInt("Currency", 200);
    PlayerData::currency = 900;
    PlayerData::AddCurrency(500);
    EXPECT_EQ(Settings::GetInt("Currency"), 700);
    EXPECT_EQ(GoldLabel().Text(), "700");
    PlayerData::AddCurrency(-1000);
    EXPECT_EQ(Settings::GetInt("Currency"), -300);
    EXPECT_EQ(GoldLabel().Text(), "0");  // shown as 0, stored as it is
    EXPECT_TRUE(log.Contains("金币数量不能少于0"));
    Settings::SetInt("Currency", INT_MAX - 10);
    PlayerData::AddCurrency(100);
    EXPECT_EQ(Settings::GetInt("Currency"), INT_MAX);  // no wrap-around

    struct Case {
        int balance, amount, after;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{5, 3, 2}, Case{2, 3, 2}, Case{3, 3, 0}, Case{0, -5, 0}}) {
        PlayerData::currency = c.balance;
        PlayerData::DeductCurrency(c.amount);
        EXPECT_EQ(PlayerData::currency, c.after) << c.balance << " - " << c.amount;
        EXPECT_EQ(Settings::GetInt("Currency"), c.after);  // stored in every case
    }
}

TEST_F(WalletTest, BuyingAVehicleAsksAndPaysOnlyWithEnoughGold) {
    ZEM::WalletGarageMenu& garage = Garage();
    Choose(garage, "RED");  // 3000
    PlayerData::currency = 2999;
    Settings::SetInt("Currency", 2999);
    Tap(*garage.buyButton);
    ZEM::HUDWnd* refused = autoplay::ShownDialog("金币不足");
    ASSERT_NE(refused, nullptr);
    EXPECT_EQ(refused->contentText->Text(), "您没有足够的货币来购买此车辆!");
    EXPECT_FALSE(garage.confirmPanel.cancelButton->Owner().ActiveSelf());
    EXPECT_FALSE(garage.CurrentVehicle()->unlocked);
    EXPECT_EQ(Settings::GetInt("Currency"), 2999);
    Seconds(2.0f);  // the dialog closes itself

    // The balance falls short between the question and the answer (a stale balance): the
    // purchase is refused, and no success is reported.
    PlayerData::AddCurrency(1);
    Tap(*garage.buyButton);
    PlayerData::currency = 100;
    Tap(*autoplay::ShownDialog("购买车辆")->confirmBtn);
    EXPECT_FALSE(garage.CurrentVehicle()->unlocked);
    EXPECT_EQ(autoplay::ShownDialog("购买成功"), nullptr);

    PlayerData::LoadCurrency();
    Tap(*garage.buyButton);
    ZEM::HUDWnd* question = autoplay::ShownDialog("购买车辆");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->contentText->Text(), "确定要购买此车吗？");
    EXPECT_EQ(question->confirmText->Text(), "购买");
    Tap(*question->confirmBtn);
    EXPECT_EQ(Settings::GetInt("Currency"), 0);
    EXPECT_EQ(Settings::GetInt("RED"), 1);
    EXPECT_TRUE(garage.CurrentVehicle()->unlocked);
    ZEM::HUDWnd* told = autoplay::ShownDialog("购买成功");
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->contentText->Text(), "您已经解锁此车辆!");
    Seconds(2.0f);

    // Tracks and customisation ask on the garage's own panel.
    garage.OpenTrackSelect();
    garage.NextTrack();  // 冲刺赛, 2000
    garage.Buy();
    EXPECT_TRUE(garage.confirmPanel.Visible());
    EXPECT_EQ(garage.confirmPanel.titleText->Text(), "金币不足");
    EXPECT_EQ(garage.confirmPanel.messageText->Text(), "您没有足够的货币来购买此赛道！");
    EXPECT_FALSE(garage.confirmPanel.cancelButton->Owner().ActiveSelf());
    PlayerData::AddCurrency(600);
    garage.OpenCustomize();
    garage.SelectColour(2);
    garage.Buy();
    EXPECT_EQ(garage.confirmPanel.titleText->Text(), "CONFIRM ACTION");
    EXPECT_EQ(garage.confirmPanel.messageText->Text(), "Do you really want to make this purchase?");
    Tap(*garage.confirmPanel.acceptButton);
    EXPECT_EQ(Settings::GetInt("Currency"), 100);
}

TEST_F(WalletTest, TheVideoOfferPays1000OnlyForAWatchedVideo) {
    Load(1);
    const int before = Settings::GetInt("Currency");
    Tap(*ZEM::ResourceWnd::instance->addCionBtn);
    ZEM::HUDWnd* offer = autoplay::ShownDialog("观看视频");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->contentText->Text(), "观看视频获得1000金币");
    Tap(*offer->cancleBtn);
    EXPECT_EQ(Settings::GetInt("Currency"), before);

    Tap(*ZEM::ResourceWnd::instance->addCionBtn);
    Tap(*autoplay::ShownDialog("观看视频")->confirmBtn);  // the editor adapter grants every video
    EXPECT_EQ(Settings::GetInt("Currency"), before + 1000);
    EXPECT_EQ(GoldLabel().Text(), std::to_string(before + 1000));
    ZEM::HUDWnd* thanks = autoplay::ShownDialog("恭喜");
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->contentText->Text(), "获得1000金币");
}

TEST_F(WalletTest, TheNextProcessReadsTheBalanceThisOneStored) {
    UseSettingsFile();
    Load(1);
    PlayerData::AddCurrency(1234);
    Relaunch();
    log.Clear();
    Load(1);
    EXPECT_FALSE(log.Contains("Player data has been reset."));
    EXPECT_EQ(PlayerData::currency, 11234);
    EXPECT_EQ(GoldLabel().Text(), "11234");
}

}  // namespace
}  // namespace stage_test
