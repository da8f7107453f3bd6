#include "content/driving/DrivingPanel.h"

#include <string>
#include <vector>

#include "content/driving/MiniMapSprites.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/stage/driving/CustomHUD.h"
#include "game/stage/driving/OnScreenControl.h"
#include "game/stage/driving/VehicleMenu.h"
#include "game/stage/widgets/CustomUI.h"
#include "game/stage/widgets/MiniMap.h"
#include "game/stage/widgets/StuntData.h"
#include "game/stage/widgets/StuntWnd.h"
#include "racingkit/ui/KitWidgets.h"
#include "vehicle/OnScreenInput.h"

namespace content::driving {

using namespace engine;
namespace w = racingkit::widgets;

namespace {

constexpr Color kTrack{0.25f, 0.27f, 0.31f, 0.9f};
constexpr Color kPad{1.0f, 1.0f, 1.0f, 0.22f};
constexpr float kRow = 34.0f;

/// A check box with its caption, row `row` of the panel.
Toggle& PanelToggle(SceneObject& panel, std::string name, int row, std::string caption) {
    SceneObject& line = w::Box(panel, name, w::At({0.5f, 1.0f}, {0.0f, -24.0f - kRow * row}, {300.0f, 30.0f}));
    Image& box = w::Panel(line, "Box", w::At({0.0f, 0.5f}, {16.0f, 0.0f}, {26.0f, 26.0f}), kTrack);
    Image& check = w::Panel(box.Owner(), "Check", w::At({0.5f, 0.5f}, {}, {16.0f, 16.0f}), w::kButtonColour);
    check.SetRaycastTarget(false);
    w::Text(line, "Caption", w::At({0.5f, 0.5f}, {24.0f, 0.0f}, {240.0f, 30.0f}), std::move(caption), 20,
            Label::Alignment::MiddleLeft);
    auto& toggle = box.Owner().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    toggle.SetIsOn(true);
    return toggle;
}

/// A read-only bar with its caption, row `row` of the panel.
Slider& PanelGauge(SceneObject& panel, std::string name, int row, std::string caption) {
    SceneObject& line = w::Box(panel, name, w::At({0.5f, 1.0f}, {0.0f, -24.0f - kRow * row}, {300.0f, 30.0f}));
    w::Text(line, "Caption", w::At({0.0f, 0.5f}, {40.0f, 0.0f}, {80.0f, 30.0f}), std::move(caption), 18,
            Label::Alignment::MiddleLeft);
    Image& track = w::Panel(line, "Track", w::At({0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 14.0f}), kTrack);
    Image& fill = w::Panel(track.Owner(), "Fill", w::Whole(), w::kButtonColour);
    fill.SetRaycastTarget(false);
    auto& slider = track.Owner().AddComponent<Slider>();
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    slider.SetInteractable(false);
    return slider;
}

Label& PanelText(SceneObject& panel, std::string name, int row) {
    return w::Text(panel, std::move(name), w::At({0.5f, 1.0f}, {0.0f, -24.0f - kRow * row}, {300.0f, 30.0f}), "", 20,
                   Label::Alignment::MiddleLeft);
}

void Control(SceneObject& canvas, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string caption,
             vehicle::OnScreenInput& input, OnScreenControl::Channel channel, float value, std::vector<KeyCode> keys) {
    Image& face = w::Panel(canvas, std::move(name), w::At(anchor, offset, size), kPad);
    w::Text(face.Owner(), "Caption", w::Whole(), std::move(caption), 24);
    auto& control = face.Owner().AddComponent<OnScreenControl>();
    control.input = &input;
    control.channel = channel;
    control.value = value;
    control.keys = std::move(keys);
}

}  // namespace

void BuildDrivingPanel(SceneObject& canvas, VehicleMenu& menu) {
    SceneObject& panel =
        w::Panel(canvas, "DrivingPanel", w::At({0.0f, 1.0f}, {170.0f, -170.0f}, {320.0f, 320.0f}), w::kPanelColour)
            .Owner();
    menu.autoShiftToggle = &PanelToggle(panel, "AutoShiftToggle", 0, "Auto Shift");
    menu.assistToggle = &PanelToggle(panel, "AssistToggle", 1, "Assist");
    menu.stuntToggle = &PanelToggle(panel, "StuntToggle", 2, "Stunts");
    menu.camToggle = &PanelToggle(panel, "CamToggle", 3, "Flat Camera");
    menu.speedText = &PanelText(panel, "SpeedText", 4);
    menu.gearText = &PanelText(panel, "GearText", 5);
    menu.propertySetterText = &PanelText(panel, "PropertySetterText", 6);
    menu.rpmMeter = &PanelGauge(panel, "RpmMeter", 7, "RPM");
    menu.boostMeter = &PanelGauge(panel, "BoostMeter", 8, "Boost");

    menu.stuntText = &w::Text(canvas, "StuntText", w::At({0.5f, 1.0f}, {0.0f, -40.0f}, {600.0f, 70.0f}), "", 26);
    menu.scoreText = &w::Text(canvas, "ScoreText", w::At({0.5f, 1.0f}, {0.0f, -96.0f}, {400.0f, 34.0f}), "", 22);
    menu.bot = &w::ActionButton(canvas, "SpawnBotButton", w::At({1.0f, 0.5f}, {-100.0f, -40.0f}, {170.0f, 60.0f}),
                                "Chase Car", menu, "SpawnBot")
                    .Owner();
}

void BuildOnScreenControls(SceneObject& canvas, vehicle::OnScreenInput& input) {
    using Channel = OnScreenControl::Channel;
    Control(canvas, "SteerLeft", {0.0f, 0.0f}, {100.0f, 100.0f}, {150.0f, 150.0f}, "<", input, Channel::Steer, -1.0f,
            {});
    Control(canvas, "SteerRight", {0.0f, 0.0f}, {270.0f, 100.0f}, {150.0f, 150.0f}, ">", input, Channel::Steer, 1.0f,
            {});
    Control(canvas, "Accel", {1.0f, 0.0f}, {-100.0f, 120.0f}, {140.0f, 190.0f}, "GO", input, Channel::Accel, 1.0f,
            {KeyCode::W, KeyCode::UpArrow});
    Control(canvas, "Brake", {1.0f, 0.0f}, {-260.0f, 95.0f}, {140.0f, 140.0f}, "BRAKE", input, Channel::Brake, 1.0f,
            {KeyCode::S, KeyCode::DownArrow});
    Control(canvas, "Ebrake", {1.0f, 0.0f}, {-260.0f, 245.0f}, {120.0f, 80.0f}, "HB", input, Channel::Ebrake, 1.0f,
            {KeyCode::Space});
    Control(canvas, "Boost", {1.0f, 0.0f}, {-100.0f, 285.0f}, {120.0f, 80.0f}, "BOOST", input, Channel::Boost, 1.0f,
            {KeyCode::LeftShift});
}

void BuildResetButton(SceneObject& canvas, CustomHUD& hud) {
    w::ActionButton(canvas, "ResetButton", w::At({1.0f, 0.5f}, {-100.0f, 40.0f}, {170.0f, 60.0f}), "Reset", hud,
                    "TheVehicleIsBackInPlace");
}

void BuildStuntPopup(SceneObject& canvas, CustomUI& ui) {
    SceneObject& window = w::Box(canvas, "StuntWnd", w::At({0.5f, 0.72f}, {}, {460.0f, 96.0f}));
    auto& wnd = window.AddComponent<StuntWnd>();
    SceneObject& entry = w::Panel(window, "StuntData", w::Whole(), {0.0f, 0.0f, 0.0f, 0.35f}).Owner();
    entry.GetComponent<Image>()->SetRaycastTarget(false);
    w::Text(entry, "StuntNameText", w::At({0.5f, 0.5f}, {0.0f, 16.0f}, {440.0f, 50.0f}), "", 34);
    w::Text(entry, "StuntTimeText", w::At({0.5f, 0.5f}, {0.0f, -28.0f}, {440.0f, 30.0f}), "", 20);
    auto& data = entry.AddComponent<StuntData>();  // finds its two labels among the children
    data.stuntWnd = &wnd;
    wnd.stuntData = &data;
    ui.stuntWnd = &wnd;
}

void BuildMiniMap(SceneObject& mapObject, MiniMap& map, bool disc, float scale) {
    Image& background = mapObject.AddComponent<Image>();
    background.SetColor({0.12f, 0.16f, 0.2f, 0.8f});
    background.SetRaycastTarget(false);
    if (disc) background.SetSprite(Resources::Load<Sprite>(kMiniMapDisc));
    auto marker = [&](std::string name, Color colour) -> Image& {
        Image& icon = w::Panel(mapObject, std::move(name), w::At({0.5f, 0.5f}, {}, {22.0f, 22.0f}), colour);
        icon.SetSprite(Resources::Load<Sprite>(kMiniMapArrow));
        icon.SetRaycastTarget(false);
        return icon;
    };
    map.miniMapBackground = &background;
    map.aiIcon = &marker("AiIcon", {0.95f, 0.25f, 0.2f, 1.0f});
    map.playerIcon = &marker("PlayerIcon", {0.3f, 0.75f, 1.0f, 1.0f});
    map.mapScale = scale;
}

}  // namespace content::driving
