#include <memory>

#include "content/economy/EconomyContent.h"
#include "content/menu/GarageData.h"
#include "content/menu/MainMenu.h"
#include "content/menu/MenuContent.h"
#include "content/platform/PlatformContent.h"
#include "content/stage/SceneBasics.h"
#include "content/stage/StageData.h"
#include "content/ui/UiBuild.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "framework/ads/LoopBannerOnEnable.h"
#include "framework/economy/ResourceWnd.h"
#include "framework/economy/WalletGarageMenu.h"
#include "framework/economy/WalletRules.h"
#include "framework/ui/SceneMusic.h"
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

/// The sun, and a camera on the garage's display stand.
void BuildLightAndCamera() {
    BuildSun({45.0f, -40.0f, 0.0f});
    SceneObject& camera = SceneObject::Create("MenuCamera");
    camera.SetTag("MainCamera");
    camera.GetTransform().SetPosition({4.5f, 2.6f, -6.0f});
    camera.GetTransform().LookAt({0.0f, 0.8f, 0.0f});
    camera.AddComponent<engine::Camera>();
    camera.AddComponent<engine::AudioListener>();
    camera.AddComponent<ZEM::Audio::SceneMusic>().clip = "MenuMusic";
}

/// A display model per garage vehicle on the stand: the template's body and its paint, no
/// physics, so the garage's colour previews show on it.
void BuildDisplays(std::vector<racingkit::GarageVehicle>& vehicles) {
    SceneObject& stand = SceneObject::Create("GarageDisplays");
    for (racingkit::GarageVehicle& v : vehicles) {
        const SceneObject* source = engine::Resources::Load<SceneObject>(kPlayerVehicleFolder + v.resourceName);
        const auto* filter = source ? source->GetComponent<engine::MeshFilter>() : nullptr;
        const auto* body = source ? source->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!filter || !body) continue;
        SceneObject& display = SceneObject::Create("Display " + v.name, stand);
        display.AddComponent<engine::MeshFilter>().SetSharedMesh(filter->SharedMesh());
        auto& renderer = display.AddComponent<engine::MeshRenderer>();
        renderer.SetSharedMaterial(body->SharedMaterial());
        auto& paint = display.AddComponent<racingkit::VehiclePaint>();
        paint.body = &renderer;
        v.display = &display;
        v.paint = &paint;
    }
}

/// The gold display in the top-right corner: the balance and the watch-video button.
void BuildGoldDisplay(SceneObject& canvas) {
    SceneObject& box = Child(canvas, "ResourceWnd", Place{{1, 1}, {1, 1}, {1, 1}, {-24, -24}, {300, 72}});
    AddImage(box, kPanel);
    auto& wnd = box.AddComponent<ZEM::ResourceWnd>();
    AddLabel(Child(box, "Icon", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {12, 0}, {56, 56}}), "金", 34, kAccent);
    wnd.goldText =
        &AddLabel(Child(box, "goldText", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-150, 0}}), "0", 34, kInk);
    engine::Label* plus = nullptr;
    wnd.addCionBtn =
        &AddButton(box, "addCionBtn", Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {56, 56}}, "+", kAccent, &plus);
    plus->SetFontSize(40);
}

void BuildSettingsButton(SceneObject& canvas) {
    auto& button =
        AddButton(canvas, "SettingsBtn", Place{{1, 0}, {1, 0}, {1, 0}, {-24, 24}, {140, 64}}, "设置", kQuiet);
    button.Owner().AddComponent<ZEM::AdFrame::SettingsBtn>();
}

/// The garage on a canvas of its own, with the shipped vehicles and the tracks, and a way
/// back to the main menu.
SceneObject& BuildGarage(GarageLists lists) {
    SceneObject& root = SceneObject::Create("Garage");
    root.SetActive(false);
    auto& garage = root.AddComponent<ZEM::WalletGarageMenu>();
    BuildDisplays(lists.vehicles);
    garage.vehicles = std::move(lists.vehicles);
    garage.tracks = std::move(lists.tracks);
    garage.customizationPrice = lists.customizationPrice;
    racingkit::GarageMenuBuilder::Build(root, garage);
    return root;
}

}  // namespace

void RegisterMenuContent() { ZEM::WalletRules::Install(); }

void BuildMenuScene() {
    BuildEventSystem();
    SceneObject::Create("PlatformManager").AddComponent<PlatformManager>();
    BuildLightAndCamera();

    SceneObject& canvas = SceneObject::Create("Canvas");
    ScreenCanvas(canvas, 0);
    auto& menu = canvas.AddComponent<UIMenuManager>();
    auto& modes = SceneObject::Create("ModeSelectedManager", canvas).AddComponent<ModeSelectedManager>();

    // The garage is live from the start (it loads the balance when created) and hidden by the
    // menu root until a level is chosen.
    SceneObject& garage = BuildGarage(LoadGarage());
    SceneObject& back =
        racingkit::widgets::CaptionButton(garage, "Back", racingkit::widgets::At({0, 1}, {110, -40}, {180, 60}), "返回",
                                          racingkit::widgets::kQuietColour)
            .Owner();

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
