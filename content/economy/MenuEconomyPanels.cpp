// The menu's economy panels: the stamina read-out with its video offer, the chest button and
// the automatic chest's trigger.

#include "content/economy/EconomyContent.h"
#include "content/ui/OrientedPlace.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/economy/LoopTreasureWndOnEnable.h"
#include "framework/economy/PowerPanel.h"
#include "framework/economy/TreasureBtn.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

constexpr Color kPowerGreen{0.36f, 0.82f, 0.30f, 1.0f};  ///< stands in for the stamina icon without it

/// A top-left corner slot of the menu, `y` units below the top edge.
Place Corner(float y, Vector2 size) { return Place{{0, 1}, {0, 1}, {0, 1}, {24, -y}, size}; }

/// An image showing the sprite at `path` (a plain colour without it).
void AddIcon(SceneObject& o, const char* path, Color fallback) {
    auto* sprite = Resources::Load<Sprite>(path);
    AddImage(o, sprite ? Color::White : fallback, false).SetSprite(sprite);
}

}  // namespace

ZEM::PowerPanel& BuildPowerPanel(SceneObject& canvas) {
    // The panel covers the canvas without a graphic of its own, so it takes no clicks; its
    // pop-up can then cover the screen.
    SceneObject& root = Child(canvas, "PowerPanel", Stretch());
    auto& panel = root.AddComponent<ZEM::PowerPanel>();

    // A dark pill in the top bar: the bolt, the stamina and the watch-video button.
    SceneObject& tag = Child(root, "PowerTag", Corner(24, {240, 64}));
    AddCard(tag, kGlass, 32.0f);
    AddIcon(Child(tag, "Icon", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {48, 48}}), "Icons/PowerSprite",
            kPowerGreen);
    SceneObject& value = Child(tag, "power", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, 0}, {-128, 0}});
    AddLabel(value, "", 32, kWhiteText).SetBold(true);
    Label* plus = nullptr;
    Button& add = AddButton(tag, "add", Place{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {48, 48}}, "+", kAccent, &plus);
    if (auto* face = add.GetComponent<Image>()) face->SetCornerRadius(24.0f);
    plus->SetFontSize(36);

    // The pop-up is the box itself, so its buttons and amount are its direct children; the
    // dimmer is its first child, large enough to cover the screen around it.
    SceneObject& box = Child(root, "PowerAdd", Centered({0.0f, 0.0f}, {520.0f, 340.0f}));
    AddImage(Child(box, "Mask", Centered({0.0f, 0.0f}, {8000.0f, 8000.0f})), kDim);
    SceneObject& bg = Child(box, "Bg", Stretch());
    AddImage(bg, kPanel);
    DialogFrame(bg);
    AddLabel(Child(box, "Title", DialogTitle()), "体力", 36, kWhiteText).SetBold(true);
    AddLabel(Child(box, "Text", Centered({0.0f, 50.0f}, {460.0f, 48.0f})), "观看视频可获得体力", 30, kInk);
    AddIcon(Child(box, "Icon", Centered({-50.0f, -20.0f}, {64.0f, 64.0f})), "Icons/PowerSprite", kPowerGreen);
    AddLabel(Child(box, "addNum", Centered({30.0f, -20.0f}, {120.0f, 64.0f})), "", 40, kAccent);
    Place bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-120, 32}, {200, 72}};
    AddButton(box, "BtnNo", bottom, "取消", kQuiet);
    bottom.position.x = 120;
    AddButton(box, "BtnYes", bottom, "观看视频", kAccent);
    return panel;
}

ZEM::TreasureBtn& BuildTreasureBtn(SceneObject& canvas) {
    SceneObject& button = Child(canvas, "TreasureBtn", Corner(108, {112, 112}));
    // Below the top bar on a wide screen; further down on a narrow one, where the store's
    // buttons take a row under the bar.
    PlaceInPortrait(button, Corner(190, {112, 112}));
    AddCard(button, Color{0.66f, 0.38f, 0.15f, 1.0f}, 22.0f).SetBottomShade(0.7f);
    button.AddComponent<Button>();
    AddIcon(Child(button, "Icon", Centered({0.0f, 12.0f}, {60.0f, 60.0f})), "Icons/CoinSprite", kAccent);
    AddLabel(Child(button, "Text", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 6}, {0, 34}}), "宝箱", 24, Color::White)
        .SetBold(true);
    return button.AddComponent<ZEM::TreasureBtn>();
}

ZEM::LoopTreasureWndOnEnable& BuildLoopTreasureTrigger(SceneObject& canvas) {
    return SceneObject::Create("LoopTreasureWnd", canvas).AddComponent<ZEM::LoopTreasureWndOnEnable>();
}

}  // namespace content
