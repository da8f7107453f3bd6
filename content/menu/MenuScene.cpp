#include <memory>

#include "content/economy/EconomyContent.h"
#include "content/menu/GarageData.h"
#include "content/menu/MainMenu.h"
#include "content/menu/MenuContent.h"
#include "content/menu/MenuShowroom.h"
#include "content/platform/PlatformContent.h"
#include "content/stage/SceneBasics.h"
#include "content/stage/StageData.h"
#include "content/ui/OrientedPlace.h"
#include "content/ui/UiBuild.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/ads/LoopBannerOnEnable.h"
#include "framework/economy/ResourceWnd.h"
#include "framework/economy/WalletGarageMenu.h"
#include "framework/economy/WalletRules.h"
#include "framework/ui/SettingsBtn.h"
#include "game/stage/ModeSelectedManager.h"
#include "game/stage/PlatformManager.h"
#include "game/stage/UIMenuManager.h"
#include "racingkit/menu/GarageMenuBuilder.h"
#include "racingkit/menu/VehiclePaint.h"
#include "racingkit/ui/KitWidgets.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using namespace ui_build;

namespace {

/// The gold display in the top-right corner: a dark pill with the coin, the balance and the
/// watch-video button.
void BuildGoldDisplay(SceneObject& canvas) {
    SceneObject& box = Child(canvas, "ResourceWnd", Place{{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {280, 64}});
    AddCard(box, kGlass, 32.0f);
    auto& wnd = box.AddComponent<ZEM::ResourceWnd>();
    SceneObject& icon = Child(box, "Icon", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {48, 48}});
    AddImage(icon, Color::White, false).SetSprite(engine::Resources::Load<engine::Sprite>("Icons/CoinSprite"));
    wnd.goldText =
        &AddLabel(Child(box, "goldText", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, 0}, {-128, 0}}), "0", 32, kGold);
    wnd.goldText->SetBold(true);
    engine::Label* plus = nullptr;
    wnd.addCionBtn =
        &AddButton(box, "addCionBtn", Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {48, 48}}, "+", kAccent, &plus);
    if (auto* face = wnd.addCionBtn->GetComponent<engine::Image>()) face->SetCornerRadius(24.0f);
    plus->SetFontSize(36);
}

void BuildSettingsButton(SceneObject& canvas) {
    auto& button = AddButton(canvas, "SettingsBtn", Place{{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {140, 64}}, "设置", kGlass);
    button.Owner().AddComponent<ZEM::AdFrame::SettingsBtn>();
}

/// The garage on a canvas of its own, with the shipped vehicles and the tracks, and a way
/// back to the main menu.
SceneObject& BuildGarage(GarageLists lists) {
    SceneObject& root = SceneObject::Create("Garage");
    root.SetActive(false);
    auto& garage = root.AddComponent<ZEM::WalletGarageMenu>();
    BuildShowroom(lists.vehicles);
    garage.colours = std::move(lists.colours);
    garage.vehicles = std::move(lists.vehicles);
    garage.tracks = std::move(lists.tracks);
    garage.customizationPrice = lists.customizationPrice;
    racingkit::GarageMenuBuilder::Build(root, garage);
    // The balance sits between the top bar's pills; on a narrow screen they leave no room
    // there, so it goes below them.
    if (SceneObject* currency = root.Find("Currency"))
        PlaceInPortrait(*currency, Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -250}, {260, 44}});
    return root;
}

}  // namespace

void RegisterMenuContent() { ZEM::WalletRules::Install(); }

void BuildMenuScene() {
    BuildEventSystem();
    SceneObject::Create("PlatformManager").AddComponent<PlatformManager>();

    SceneObject& canvas = SceneObject::Create("Canvas");
    ScreenCanvas(canvas, 0);
    auto& menu = canvas.AddComponent<UIMenuManager>();
    auto& modes = SceneObject::Create("ModeSelectedManager", canvas).AddComponent<ModeSelectedManager>();

    // The garage is live from the start (it loads the balance when created) and hidden by the
    // menu root until a level is chosen.
    SceneObject& garage = BuildGarage(LoadGarage());
    // Back to the main menu from the bottom-left corner, clear of the top bar and the chest.
    SceneObject& back =
        racingkit::widgets::CaptionButton(garage, "Back", racingkit::widgets::At({0, 0}, {24 + 80, 24 + 32}, {160, 64}),
                                          "返回", racingkit::widgets::kQuietColour)
            .Owner();
    // Under the garage's loading and confirmation panels, which cover the screen.
    if (SceneObject* loading = garage.Find("Loading")) back.SetSiblingIndex(loading->GetSiblingIndex());

    const StageData stage = LoadStageData();
    const MenuWindows windows = BuildMenuWindows(canvas, modes, stage.spawns, garage);
    if (auto* button = back.GetComponent<engine::Button>()) {
        button->onClick.AddSetActiveBinding(garage, false);
        button->onClick.AddSetActiveBinding(*windows.mainMenuWnd, true);
    }

    BuildGoldDisplay(canvas);
    PlaceEconomyPanels(canvas);
    BuildMiniGameButtons(canvas);
    BuildSettingsButton(canvas);

    // Return visits start the looping banner (a placement started by enabling its object).
    SceneObject& loopBanner = SceneObject::Create("LoopBanner", canvas);
    loopBanner.SetActive(false);
    loopBanner.AddComponent<ZEM::AdFrame::LoopBannerOnEnable>();
    menu.loopBanner.AddSetActiveBinding(loopBanner, true);

    // Prompts open over the menu.
    Child(canvas, "PromptParent", Stretch()).SetTag("PromptParent");

    menu.StartWnd = windows.startWnd;
    menu.MainMenuWnd = windows.mainMenuWnd;
    menu.displayWhenStart = {windows.startWnd, windows.mainMenuWnd, &garage};
    garage.SetActive(true);
}

}  // namespace content
