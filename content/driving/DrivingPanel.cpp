#include "content/driving/DrivingPanel.h"

#include <string>
#include <vector>

#include "content/driving/MiniMapSprites.h"
#include "content/driving/SpeedReadout.h"
#include "content/ui/OrientedPlace.h"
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
using w::Spot;

namespace {

// The driving canvas shares the stage UI's grid (racingkit/ui/RaceUIBuilder): cards in a left
// column, the minimap in the top-right corner, the pedals in the bottom-right one and the
// steering pads in the bottom-left one, with 16 units of margin; the driving card stands on
// the steering pads.
constexpr float kMargin = 16.0f;
constexpr float kGap = 12.0f;
constexpr Vector2 kCard{320.0f, 190.0f};
constexpr float kCardBottom = 200.0f;
constexpr Vector2 kPad{150.0f, 150.0f};
constexpr Vector2 kPedal{130.0f, 170.0f};
constexpr Vector2 kBrake{130.0f, 130.0f};
constexpr Vector2 kSmallPedal{130.0f, 72.0f};
constexpr float kUtilityTop = 376.0f;  ///< the reset and chase buttons, below the race data
constexpr Vector2 kUtilityButton{116.0f, 52.0f};

constexpr Color kTrack{0.20f, 0.23f, 0.29f, 0.95f};
constexpr Color kSpeedColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStuntColour{1.0f, 0.78f, 0.22f, 1.0f};

/// A row of the driving card, `top` units below its top edge.
Spot Row(float top, float height, float x = 0.0f, float width = kCard.x - 32.0f) {
    return w::At({0.5f, 1.0f}, {x, -(top + height * 0.5f)}, {width, height});
}

/// A check box with its caption at `spot` of the card.
Toggle& PanelToggle(SceneObject& panel, std::string name, const Spot& spot, std::string caption) {
    SceneObject& line = w::Box(panel, name, spot);
    Image& box = w::Card(line, "Box", w::At({0.0f, 0.5f}, {11.0f, 0.0f}, {22.0f, 22.0f}), kTrack, 5.0f);
    Image& check = w::Card(box.Owner(), "Check", w::At({0.5f, 0.5f}, {}, {12.0f, 12.0f}), w::kButtonColour, 3.0f);
    check.SetRaycastTarget(false);
    w::Text(line, "Caption", w::At({0.5f, 0.5f}, {16.0f, 0.0f}, {spot.size.x - 32.0f, spot.size.y}),
            std::move(caption), 17, Label::Alignment::MiddleLeft);
    auto& toggle = box.Owner().AddComponent<Toggle>();
    toggle.SetGraphic(&check);
    toggle.SetIsOn(true);
    return toggle;
}

/// A read-only bar with its caption at `spot` of the card.
Slider& PanelGauge(SceneObject& panel, std::string name, const Spot& spot, std::string caption, Color fillColour) {
    SceneObject& line = w::Box(panel, name, spot);
    w::Text(line, "Caption", w::At({0.0f, 0.5f}, {30.0f, 0.0f}, {60.0f, spot.size.y}), std::move(caption), 15,
            Label::Alignment::MiddleLeft);
    Image& track = w::Card(line, "Track", w::At({0.5f, 0.5f}, {30.0f, 0.0f}, {spot.size.x - 60.0f, 12.0f}), kTrack, 6.0f);
    Image& fill = w::Card(track.Owner(), "Fill", w::Whole(), fillColour, 6.0f);
    fill.SetRaycastTarget(false);
    auto& slider = track.Owner().AddComponent<Slider>();
    slider.SetFillRect(fill.GetComponent<RectTransform>());
    slider.SetInteractable(false);
    return slider;
}

Label& PanelText(SceneObject& panel, std::string name, const Spot& spot, int size, Label::Alignment alignment) {
    return w::Text(panel, std::move(name), spot, "", size, alignment);
}

/// An on-screen control: a translucent rounded pad with its caption.
void Control(SceneObject& canvas, std::string name, Vector2 anchor, Vector2 offset, Vector2 size, std::string caption,
             Color tint, vehicle::OnScreenInput& input, OnScreenControl::Channel channel, float value,
             std::vector<KeyCode> keys) {
    Image& face = w::Card(canvas, std::move(name), w::At(anchor, offset, size), tint, 18.0f);
    face.SetBottomShade(0.75f);
    w::Text(face.Owner(), "Caption", w::Whole(), std::move(caption), size.y < 100.0f ? 22 : 30).SetBold(true);
    auto& control = face.Owner().AddComponent<OnScreenControl>();
    control.input = &input;
    control.channel = channel;
    control.value = value;
    control.keys = std::move(keys);
}

/// Centre of a rectangle of `size` whose right edge is `right` from the canvas's right edge
/// and whose top is `top` below its top edge.
Vector2 FromTopRight(float right, float top, Vector2 size) { return {-(right + size.x * 0.5f), -(top + size.y * 0.5f)}; }

}  // namespace

void BuildDrivingPanel(SceneObject& canvas, VehicleMenu& menu) {
    // The card on the steering pads, bottom left: speed and gear, the steering preset and the
    // stunt score, the rpm and boost gauges, the four switches.
    SceneObject& panel =
        w::Card(canvas, "DrivingPanel", w::At({0.0f, 0.0f}, {kMargin + kCard.x * 0.5f, kCardBottom + kCard.y * 0.5f}, kCard))
            .Owner();
    menu.speedText = &PanelText(panel, "SpeedText", Row(8, 40, -50, 188), 32, Label::Alignment::MiddleLeft);
    menu.speedText->SetBold(true);
    menu.speedText->SetColor(kSpeedColour);
    menu.gearText = &PanelText(panel, "GearText", Row(8, 40, 94, 100), 22, Label::Alignment::MiddleRight);
    menu.propertySetterText = &PanelText(panel, "PropertySetterText", Row(50, 24, -50, 188), 16, Label::Alignment::MiddleLeft);
    menu.scoreText = &PanelText(panel, "ScoreText", Row(50, 24, 74, 140), 16, Label::Alignment::MiddleRight);
    menu.rpmMeter = &PanelGauge(panel, "RpmMeter", Row(80, 20), "RPM", w::kButtonColour);
    menu.boostMeter = &PanelGauge(panel, "BoostMeter", Row(104, 20), "Boost", Color{0.30f, 0.70f, 1.0f, 1.0f});
    const float half = (kCard.x - 32.0f) * 0.5f;
    menu.autoShiftToggle = &PanelToggle(panel, "AutoShiftToggle", Row(132, 24, -half * 0.5f, half), "Auto Shift");
    menu.assistToggle = &PanelToggle(panel, "AssistToggle", Row(132, 24, half * 0.5f, half), "Assist");
    menu.stuntToggle = &PanelToggle(panel, "StuntToggle", Row(160, 24, -half * 0.5f, half), "Stunts");
    menu.camToggle = &PanelToggle(panel, "CamToggle", Row(160, 24, half * 0.5f, half), "Flat Camera");
    panel.AddComponent<SpeedReadout>().menu = &menu;

    // The stunt being done, just above the card.
    menu.stuntText = &w::Text(canvas, "StuntText",
                              w::At({0.0f, 0.0f}, {kMargin + kCard.x * 0.5f, kCardBottom + kCard.y + 24.0f},
                                    {kCard.x, 40.0f}),
                              "", 26, Label::Alignment::MiddleLeft);
    menu.stuntText->SetBold(true);
    menu.stuntText->SetColor(kStuntColour);

    // The chase car beside the reset button, below the race data in the right column.
    const float chaseRight = kMargin + kUtilityButton.x + 10.0f;
    menu.bot = &w::ActionButton(canvas, "SpawnBotButton",
                                w::At({1.0f, 1.0f}, FromTopRight(chaseRight, kUtilityTop, {136.0f, kUtilityButton.y}),
                                      {136.0f, kUtilityButton.y}),
                                "Chase Car", menu, "SpawnBot", {}, w::kQuietColour)
                    .Owner();
}

void BuildOnScreenControls(SceneObject& canvas, vehicle::OnScreenInput& input) {
    using Channel = OnScreenControl::Channel;
    constexpr Color kSteer{0.06f, 0.08f, 0.13f, 0.50f};
    constexpr Color kGo{0.30f, 0.85f, 0.40f, 0.45f};
    constexpr Color kStop{0.95f, 0.30f, 0.25f, 0.42f};
    constexpr Color kHandbrake{0.06f, 0.08f, 0.13f, 0.55f};
    constexpr Color kBoost{0.30f, 0.65f, 1.0f, 0.48f};
    const float pad = kMargin + kPad.x * 0.5f;
    Control(canvas, "SteerLeft", {0.0f, 0.0f}, {pad, pad}, kPad, "<", kSteer, input, Channel::Steer, -1.0f, {});
    Control(canvas, "SteerRight", {0.0f, 0.0f}, {pad + kPad.x + kGap, pad}, kPad, ">", kSteer, input, Channel::Steer,
            1.0f, {});
    // Pedals bottom right: throttle outermost, brake beside it, boost and hand-brake above them.
    const float goX = -(kMargin + kPedal.x * 0.5f), brakeX = goX - kPedal.x - kGap;
    Control(canvas, "Accel", {1.0f, 0.0f}, {goX, kMargin + kPedal.y * 0.5f}, kPedal, "GO", kGo, input, Channel::Accel,
            1.0f, {KeyCode::W, KeyCode::UpArrow});
    Control(canvas, "Brake", {1.0f, 0.0f}, {brakeX, kMargin + kBrake.y * 0.5f}, kBrake, "BRAKE", kStop, input,
            Channel::Brake, 1.0f, {KeyCode::S, KeyCode::DownArrow});
    Control(canvas, "Ebrake", {1.0f, 0.0f}, {brakeX, kMargin + kBrake.y + kGap + kSmallPedal.y * 0.5f}, kSmallPedal,
            "HB", kHandbrake, input, Channel::Ebrake, 1.0f, {KeyCode::Space});
    Control(canvas, "Boost", {1.0f, 0.0f}, {goX, kMargin + kPedal.y + kGap + kSmallPedal.y * 0.5f}, kSmallPedal,
            "BOOST", kBoost, input, Channel::Boost, 1.0f, {KeyCode::LeftShift});
}

void BuildResetButton(SceneObject& canvas, CustomHUD& hud) {
    w::ActionButton(canvas, "ResetButton",
                    w::At({1.0f, 1.0f}, FromTopRight(kMargin, kUtilityTop, kUtilityButton), kUtilityButton), "Reset",
                    hud, "TheVehicleIsBackInPlace");
}

void BuildStuntPopup(SceneObject& canvas, CustomUI& ui) {
    // Text only, floating above the road ahead; in portrait lower, below the clock.
    SceneObject& window = w::Box(canvas, "StuntWnd", w::At({0.5f, 0.5f}, {0.0f, 106.0f}, {460.0f, 80.0f}));
    ui_build::PlaceInPortrait(window, ui_build::Centered({0.0f, -120.0f}, {460.0f, 80.0f}));
    auto& wnd = window.AddComponent<StuntWnd>();
    SceneObject& entry = w::Box(window, "StuntData", w::Whole());
    w::Text(entry, "StuntNameText", w::At({0.5f, 0.5f}, {0.0f, 12.0f}, {440.0f, 46.0f}), "", 36).SetBold(true);
    w::Text(entry, "StuntTimeText", w::At({0.5f, 0.5f}, {0.0f, -26.0f}, {440.0f, 28.0f}), "", 22);
    auto& data = entry.AddComponent<StuntData>();  // finds its two labels among the children
    data.stuntWnd = &wnd;
    wnd.stuntData = &data;
    ui.stuntWnd = &wnd;
}

void BuildMiniMap(SceneObject& mapObject, MiniMap& map, bool disc, float scale) {
    Image& background = mapObject.AddComponent<Image>();
    background.SetRaycastTarget(false);
    if (disc) {
        background.SetSprite(Resources::Load<Sprite>(kMiniMapDisc));  // painted in its own colours
    } else {
        background.SetColor({0.08f, 0.11f, 0.17f, 0.78f});
        background.SetCornerRadius(w::kCornerRadius);
    }
    auto marker = [&](std::string name, Color colour) -> Image& {
        Image& icon = w::Panel(mapObject, std::move(name), w::At({0.5f, 0.5f}, {}, {22.0f, 22.0f}), colour);
        icon.SetSprite(Resources::Load<Sprite>(kMiniMapArrow));
        icon.SetRaycastTarget(false);
        return icon;
    };
    map.miniMapBackground = &background;
    map.aiIcon = &marker("AiIcon", {1.0f, 0.30f, 0.22f, 1.0f});
    map.playerIcon = &marker("PlayerIcon", {0.35f, 0.80f, 1.0f, 1.0f});
    map.mapScale = scale;
}

}  // namespace content::driving
