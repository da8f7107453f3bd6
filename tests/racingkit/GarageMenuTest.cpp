// The garage: start-up order, unlock keys, states, questions whose listeners are replaced,
// buying, customisation previews, and the play action that stores the choice and loads the
// stage with the loading bar following the load.

#include <gtest/gtest.h>

#include "engine/core/AssetStore.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/RectTransform.h"
#include "racingkit/economy/PlayerData.h"
#include "racingkit/menu/GarageMenu.h"
#include "racingkit/menu/GarageMenuBuilder.h"
#include "racingkit/race/DataLoader.h"
#include "tests/racingkit/RaceKitFixture.h"

namespace {

using namespace racingkit;
using engine::Color;
using engine::SceneObject;
using engine::Settings;

/// Currency rules that record the order of the calls and what the store held then.
class RecordingRules : public KitCurrencyRules {
public:
    // One entry for each call, in the order made, so a single vector comparison checks both the
    // order and the absence of extra calls.
    std::vector<std::string> calls;
    void LoadCurrency() override {
        // The Coupe is unlocked from the outset, so start-up writes its key. Looking for that key
        // before calling the base class shows whether the balance was loaded ahead of the unlocks;
        // the other order would leave a different entry in calls.
        calls.push_back(Settings::HasKey("Coupe") ? "LoadCurrency after unlocks" : "LoadCurrency");
        KitCurrencyRules::LoadCurrency();
    }
    void Unlock(const std::string& key) override {
        // Recorded and then passed on, so the key is really stored and the test can read it back
        // from Settings.
        calls.push_back("Unlock " + key);
        KitCurrencyRules::Unlock(key);
    }
};

// Garage() builds a complete menu with three vehicles and two tracks, and Display() supplies the
// model each vehicle shows. Start-up runs inside Garage(), so rules and stored settings have to be
// in place before it is called.
class GarageMenuTest : public racingkit_test::RaceKitFixture {
protected:
    /// A display model with a painted body and two rim sets.
    VehiclePaint& Display(const std::string& name) {
        SceneObject& car = SceneObject::Create(name + " display");
        auto& paint = car.AddComponent<VehiclePaint>();
        auto& body = SceneObject::Create("Body", car).AddComponent<engine::MeshRenderer>();
        // A new material for each display, so the models do not start out sharing one. White is
        // the unpainted colour that a reverted preview has to bring back.
        auto& material = engine::Engine::Current().Assets().Create<engine::Material>("Paint");
        material.SetColor(engine::Material::kColor, Color::White);
        body.SetSharedMaterial(&material);
        paint.body = &body;
        // Valid rim indices are 0 to 2; the tests store and select 2, the last one.
        for (int i = 0; i < 3; ++i) paint.rims.emplace_back(&SceneObject::Create("Rims", car));
        return paint;
    }

    GarageMenu& Garage() {
        engine::Device::SetScreenSize(1280, 720);
        // Created only when there is no current dispatcher, so a garage built where one already
        // exists does not add a second.
        if (!engine::EventDispatcher::Current())
            SceneObject::Create("EventSystem").AddComponent<engine::EventDispatcher>();
        auto& root = SceneObject::Create("Garage");
        root.SetActive(false);
        auto& menu = root.AddComponent<GarageMenu>();
        // The Coupe is free and owned, the other two are for sale. The tests rely on these prices:
        // 2500 is too little for the Roadster, while the starting 10000 would cover it.
        menu.vehicles = {
            {"Coupe", 0, true, "Coupe", {}, {}, 0, 0},
            {"Roadster", 3000, false, "Roadster", {}, {}, 0, 0},
            {"Truck", 8000, false, "Truck", {}, {}, 0, 0},
        };
        // Taken by reference, so the display and paint handles land in the menu's own entries; a
        // copy would be thrown away with the loop.
        for (auto& v : menu.vehicles) {
            VehiclePaint& paint = Display(v.name);
            v.display = &paint.Owner();
            v.paint = &paint;
        }
        menu.tracks = {
            {"Harbour", 0, true, RaceType::Circuit, AiDifficulty::Easy, 3, 3},
            {"Desert", 2000, false, RaceType::Drift, AiDifficulty::Hard, 5, 2},
        };
        // Build has to come after the lists are filled and before the root is activated, so that
        // start-up finds its panels, texts and buttons ready to be updated.
        GarageMenuBuilder::Build(root, menu);
        root.SetActive(true);
        return menu;
    }

    // Reads the colour on the model rather than the vehicle's colour index. The index stands for
    // what is owned, so it would not reveal a preview.
    static Color Shown(const GarageVehicle& v) { return v.paint->CurrentColour(); }
};

TEST_F(GarageMenuTest, StartUpLoadsTheBalanceThenTheStoredSettingsThenTheUnlocks) {
    auto rules = std::make_shared<RecordingRules>();
    // The test keeps its own shared pointer, so the recorded calls can be read after start-up has
    // used the rules.
    PlayerData::SetRules(rules);
    // The Truck is locked in the list above, so only this key can turn its flag on.
    Settings::SetInt("Truck", 1);  // bought in an earlier session
    Settings::SetString("PlayerVehicle", "Truck");
    VehiclePaint::Store("Truck", Color::Blue, 2);
    GarageMenu& menu = Garage();

    // Unlock runs only for entries the lists mark as unlocked. The Truck is missing here because
    // its flag comes from the stored key, and the Roadster because nothing unlocks it.
    EXPECT_EQ(rules->calls, (std::vector<std::string>{"LoadCurrency", "Unlock Coupe", "Unlock Harbour"}));
    EXPECT_EQ(PlayerData::currency, 10000);
    // No balance was stored beforehand, so loading also writes the starting amount to the store.
    EXPECT_EQ(Settings::GetInt("Currency"), 10000);
    EXPECT_EQ(Settings::GetInt("Coupe"), 1);
    EXPECT_EQ(Settings::GetInt("Harbour"), 1);
    EXPECT_FALSE(Settings::HasKey("Roadster"));
    EXPECT_TRUE(menu.vehicles[0].unlocked);
    EXPECT_FALSE(menu.vehicles[1].unlocked);
    EXPECT_TRUE(menu.vehicles[2].unlocked);
    EXPECT_FALSE(menu.tracks[1].unlocked);
    // The last vehicle played is chosen again, in the paint bought for it.
    EXPECT_EQ(menu.currentVehicleIndex, 2);
    // VehiclePaint::Store was given a colour, while the menu holds an index, so start-up has to
    // find the stored blue among the colours on offer.
    EXPECT_EQ(menu.vehicles[2].colour, 2);  // Blue in the garage's colours
    EXPECT_EQ(Shown(menu.vehicles[2]), Color::Blue);
    EXPECT_EQ(menu.vehicles[2].paint->CurrentRim(), 2);
    EXPECT_TRUE(menu.vehicles[2].display->ActiveSelf());
    EXPECT_FALSE(menu.vehicles[0].display->ActiveSelf());
    EXPECT_EQ(menu.currencyText->Text(), "10,000");
}

TEST_F(GarageMenuTest, EachStateShowsItsPanel) {
    GarageMenu& menu = Garage();
    // One digit per panel in the order of the list: vehicle select, track select, customise,
    // loading. "0100" means that the track panel alone is showing, so a panel left open by the
    // previous state is caught as well.
    auto shown = [&] {
        std::string s;
        for (const auto* p : {&menu.vehicleSelectPanel, &menu.trackSelectPanel, &menu.customizePanel, &menu.loadingPanel})
            s += (*p)->ActiveSelf() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(menu.menuState, MenuState::VehicleSelect);
    // Fixes the numeric value of the state as well as its name; renumbering the enum would fail
    // here even if the panels still worked.
    EXPECT_EQ(static_cast<int>(MenuState::VehicleSelect), 1);
    EXPECT_EQ(shown(), "1000");
    EXPECT_FALSE(menu.buyButton->Owner().ActiveSelf());  // the coupe is owned

    menu.NextVehicle();  // the roadster, for sale
    EXPECT_EQ(menu.vehicleNameText->Text(), "Roadster");
    EXPECT_EQ(menu.vehiclePriceText->Text(), "3,000");
    EXPECT_TRUE(menu.buyButton->Owner().ActiveSelf());
    menu.OpenTrackSelect();  // refused: not owned
    EXPECT_EQ(menu.menuState, MenuState::VehicleSelect);

    // Back to the owned Coupe. The call that was refused a moment ago now goes through, so
    // ownership is what decides.
    menu.PreviousVehicle();
    menu.OpenTrackSelect();
    EXPECT_EQ(static_cast<int>(menu.menuState), 2);
    EXPECT_EQ(shown(), "0100");
    EXPECT_EQ(menu.trackInfoText->Text(), "Circuit · Easy · 3 laps · 3 opponents");
    EXPECT_TRUE(menu.playButton->Interactable());
    menu.NextTrack();
    // The Desert can be looked at but not played, because it is locked.
    EXPECT_FALSE(menu.playButton->Interactable());

    // Opened straight from track selection, without passing through vehicle selection first.
    menu.OpenCustomize();
    EXPECT_EQ(static_cast<int>(menu.menuState), 3);
    EXPECT_EQ(shown(), "0010");
}

TEST_F(GarageMenuTest, EveryQuestionReplacesThePanelsListenersAndACancelCanBeHidden) {
    GarageMenu& menu = Garage();
    // Set directly, without the rules or the store. 2500 lies between the two prices used here:
    // short of 3000 for the Roadster, enough for the Desert at 2000.
    PlayerData::currency = 2500;
    menu.NextVehicle();  // roadster 3000: too dear
    Tap(*menu.buyButton);
    ConfirmPanel& panel = menu.confirmPanel;
    ASSERT_TRUE(panel.Visible());
    EXPECT_EQ(panel.titleText->Text(), "NOT ENOUGH CURRENCY");
    // There is nothing to decide in this message, so only the accept button is shown, and pressing
    // it just closes the panel.
    EXPECT_FALSE(panel.cancelButton->Owner().ActiveSelf());
    EXPECT_EQ(panel.acceptButton->onClick.ListenerCount(), 1);

    // The next question: the desert track for 2000, affordable.
    Tap(*panel.acceptButton);
    EXPECT_FALSE(panel.Visible());
    menu.PreviousVehicle();
    menu.OpenTrackSelect();
    menu.NextTrack();
    Tap(*menu.buyButton);
    EXPECT_EQ(panel.titleText->Text(), "CONFIRM ACTION");
    EXPECT_TRUE(panel.cancelButton->Owner().ActiveSelf());
    EXPECT_EQ(panel.acceptButton->onClick.ListenerCount(), 1);  // replaced, not added
    Tap(*panel.cancelButton);
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(PlayerData::currency, 2500);
    EXPECT_FALSE(menu.tracks[1].unlocked);

    Tap(*menu.buyButton);
    Tap(*panel.acceptButton);  // only this question's purchase runs
    // 2500 - 2000 = 500. Declining the same question above left both the balance and the lock
    // alone.
    EXPECT_EQ(PlayerData::currency, 500);
    EXPECT_TRUE(menu.tracks[1].unlocked);
    EXPECT_EQ(Settings::GetInt("Desert"), 1);
    // The earlier Roadster question must leave nothing behind: had its listener survived, this
    // accept would have run it too.
    EXPECT_FALSE(menu.vehicles[1].unlocked);
    EXPECT_EQ(menu.trackPriceText->Text(), "OWNED");
    EXPECT_FALSE(menu.buyButton->Owner().ActiveSelf());
    // Called directly because the button is hidden by now; Buy() has to hold back by itself and
    // not rely on the button's visibility.
    menu.Buy();  // nothing left to buy here: no question, no charge
    EXPECT_FALSE(panel.Visible());
    EXPECT_EQ(PlayerData::currency, 500);
}

TEST_F(GarageMenuTest, PreviewsRevertUnlessBoughtAndABoughtPaintIsStored) {
    GarageMenu& menu = Garage();
    // Refers to an element of the menu's vector, so it stays valid only as long as no vehicle is
    // added or removed.
    GarageVehicle& coupe = menu.vehicles[0];
    menu.OpenCustomize();
    menu.SelectColour(1);
    menu.SelectRim(2);
    EXPECT_EQ(Shown(coupe), Color::Red);
    EXPECT_EQ(coupe.paint->CurrentRim(), 2);
    EXPECT_TRUE(coupe.paint->rims[2]->ActiveSelf());
    EXPECT_FALSE(coupe.paint->rims[0]->ActiveSelf());
    // The Coupe is already owned, so in this state the button offers the previewed look, not the
    // vehicle.
    EXPECT_TRUE(menu.buyButton->Owner().ActiveSelf());

    menu.OpenVehicleSelect();  // leaving without buying
    EXPECT_EQ(Shown(coupe), Color::White);
    EXPECT_EQ(coupe.paint->CurrentRim(), 0);

    menu.OpenCustomize();
    // Only the colour is chosen this time. The rim therefore stays at 0, and that 0 is stored
    // together with the paint.
    menu.SelectColour(2);
    menu.Buy();
    ASSERT_EQ(menu.confirmPanel.titleText->Text(), "CONFIRM ACTION");
    Tap(*menu.confirmPanel.acceptButton);
    EXPECT_EQ(menu.menuState, MenuState::VehicleSelect);  // back after the purchase
    EXPECT_EQ(PlayerData::currency, 10000 - menu.customizationPrice);
    EXPECT_EQ(coupe.colour, 2);
    EXPECT_EQ(Shown(coupe), Color::Blue);
    // Colours are stored as # followed by red, green, blue and alpha, two hex digits each: opaque
    // blue is 00 00 FF FF.
    EXPECT_EQ(Settings::GetString("Coupe_Colour"), "#0000FFFF");
    EXPECT_EQ(Settings::GetInt("Coupe_Rim"), 0);
}

TEST_F(GarageMenuTest, PlayStoresTheChoiceAndLoadsTheStageWithTheLoadingBarFollowingTheLoad) {
    // Made before any scene is loaded, because the stage looks the template up by the stored name
    // and the test compares its address at the end.
    SceneObject& coupe = CarTemplate("Coupe");
    // Each scene is a name with a function that builds it when the scene is loaded. The first
    // captures this because Garage() belongs to the fixture.
    engine->SetBuildList({{"Menu", [this] { Garage(); }},
                          {"Stage", [] {
                               auto& root = SceneObject::Create("Stage");
                               root.SetActive(false);
                               SceneObject::Create("DataLoader", root).AddComponent<DataLoader>();
                               SceneObject::Create("RaceManager", root).AddComponent<RaceManager>();
                               root.SetActive(true);
                           }}});
    engine->LoadSceneNow(0);
    // The scene function drops the reference Garage() returns, so the menu has to be looked up in
    // the loaded scene.
    GarageMenu& menu = *engine::FindObjectOfType<GarageMenu>();
    menu.OpenTrackSelect();
    menu.NextTrack();
    // Play() is called directly, since the button is not interactable here. It has to refuse on
    // its own and stay in track selection.
    menu.Play();  // the desert is not owned
    EXPECT_EQ(menu.menuState, MenuState::TrackSelect);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Choose a vehicle and a track you own"));
    menu.PreviousTrack();

    Tap(*menu.playButton);
    EXPECT_EQ(menu.menuState, MenuState::Loading);
    EXPECT_TRUE(menu.loadingPanel->ActiveSelf());
    EXPECT_EQ(Settings::GetString("PlayerVehicle"), "Coupe");
    EXPECT_EQ(Settings::GetString("RaceType"), "Circuit");
    EXPECT_EQ(Settings::GetString("AiDifficulty"), "Easy");
    // Opponents are stored without the player: 3 here becomes 4 racers in the stage.
    EXPECT_EQ(Settings::GetInt("Opponents"), 3);
    EXPECT_EQ(Settings::GetInt("Laps"), 3);

    // Every frame the bar shows the progress the load had reached when the frame began.
    engine::Image& bar = *menu.loadingBar;
    const auto load = menu.StageLoad();  // outlives the garage
    ASSERT_NE(load, nullptr);
    std::vector<float> fills;
    // The limit of 10 frames keeps a load that never finishes from hanging the test; the check of
    // the active scene below then reports it.
    for (int frame = 0; frame < 10 && !load->IsDone(); ++frame) {
        // Read before the step, because the bar is set from the progress at the start of the
        // frame. Reading it afterwards could compare the bar with a newer value.
        const float progress = load->Progress();
        Steps(1);
        // Leaves before bar is touched: once the load is done the stage has replaced the garage,
        // and the reference would point to an image that went with it.
        if (load->IsDone()) break;
        EXPECT_EQ(bar.FillAmount(), progress) << "frame " << frame;
        fills.push_back(bar.FillAmount());
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Stage");
    // With at least three samples, the comparison of last with first shows a bar that moved while
    // the load was running.
    ASSERT_GE(fills.size(), 3u);
    EXPECT_GT(fills.back(), fills.front());

    // The stage reads the choice back.
    const RaceManager& race = *RaceManager::instance;
    EXPECT_EQ(race.playerCar.Get(), &coupe);
    EXPECT_EQ(race._raceType, RaceType::Circuit);
    EXPECT_EQ(race.aiDifficulty, AiDifficulty::Easy);
    EXPECT_EQ(race.totalRacers, 4);
    EXPECT_EQ(race.totalLaps, 3);
}

TEST_F(GarageMenuTest, TheKitsCurrencyRulesRefuseWhatTheBalanceCannotCover) {
    PlayerData::LoadCurrency();
    EXPECT_EQ(PlayerData::currency, PlayerData::startingCurrency);
    // More than the 10000 in hand, so the whole deduction is refused; the balance is not drained
    // to zero. The negative amount on the next line is refused as well, as it would otherwise add
    // money.
    PlayerData::DeductCurrency(12000);
    PlayerData::DeductCurrency(-5);
    EXPECT_EQ(PlayerData::currency, 10000);
    EXPECT_EQ(log.Count("Not enough currency"), 1);
    EXPECT_EQ(log.Count("Refused to deduct a negative amount"), 1);
    // 10000 + 2147483000 is 9353 more than a signed 32-bit integer can hold.
    PlayerData::AddCurrency(2147483000);
    EXPECT_EQ(PlayerData::currency, 2147483647);  // saturated, not wrapped round
    PlayerData::Unlock("Truck");
    EXPECT_EQ(Settings::GetInt("Truck"), 1);
    // Clears the purchases and replaces the saturated balance with the starting one, in the store
    // too.
    PlayerData::ClearData();
    EXPECT_FALSE(Settings::HasKey("Truck"));
    EXPECT_EQ(Settings::GetInt("Currency"), 10000);
    EXPECT_TRUE(log.Contains("Player data has been reset."));
}

}  // namespace
