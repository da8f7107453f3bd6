#include "content/economy/EconomyContent.h"
#include "content/ui/UiBuild.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/economy/TreasureWnd.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

constexpr Color kChest{0.62f, 0.36f, 0.16f, 1.0f};
constexpr Color kChestBand{0.95f, 0.74f, 0.20f, 1.0f};
constexpr Color kBarBack{0.30f, 0.22f, 0.16f, 1.0f};
constexpr Color kBarFill{0.98f, 0.80f, 0.20f, 1.0f};

}  // namespace

void BuildTreasureWnd(SceneObject& root) {
    ScreenCanvas(root, 600);  // above the menu and the settings window, below HUD dialogs
    auto& wnd = root.AddComponent<ZEM::TreasureWnd>();

    // Everything the player sees is in the chest group, so a window whose gate is shut shows
    // nothing and takes no clicks.
    SceneObject& treasure = Child(root, "Treasure", Stretch());
    wnd.treasureGO = &treasure;
    AddImage(Child(treasure, "Mask", Stretch()), kDim);
    SceneObject& panel = Child(treasure, "Panel", Centered({0.0f, 0.0f}, {560.0f, 560.0f}));
    AddImage(panel, kPanel);
    DialogFrame(panel);
    AddLabel(Child(panel, "Title", DialogTitle()), "神秘宝箱", 36, kWhiteText).SetBold(true);

    // The chest: a body and a domed lid with a gold band and lock.
    SceneObject& chest = Child(panel, "Chest", Centered({0.0f, 60.0f}, {220.0f, 160.0f}));
    AddCard(chest, kChest, 14.0f, false).SetBottomShade(0.7f);
    AddCard(Child(chest, "Lid", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, 18}, {12, 70}}), Color{0.72f, 0.42f, 0.18f, 1.0f},
            30.0f, false)
        .SetBottomShade(0.8f);
    AddImage(Child(chest, "Band", Centered({0.0f, 20.0f}, {232.0f, 22.0f})), kChestBand, false).SetBottomShade(0.8f);
    AddCard(Child(chest, "Lock", Centered({0.0f, 16.0f}, {44.0f, 54.0f})), kChestBand, 8.0f, false).SetBottomShade(0.75f);
    if (auto* coin = Resources::Load<Sprite>("Icons/CoinSprite")) {
        Image& shine = AddImage(Child(chest, "Coin", Centered({0.0f, 100.0f}, {64.0f, 64.0f})), Color::White, false);
        shine.SetSprite(coin);
    }
    AddLabel(Child(panel, "Hint", Centered({0.0f, -50.0f}, {480.0f, 40.0f})), "连续点击，打开宝箱", 28, kInk);

    // The bar: its fill grows from the left edge (anchored and pivoted there), so setting
    // the fill's width shows the progress.
    SceneObject& bar = Child(panel, "Slider", Centered({0.0f, -110.0f}, {400.0f, 32.0f}));
    wnd.slider = &AddCard(bar, kBarBack, 16.0f, false);
    SceneObject& fill = Child(bar, "Hander", Place{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    wnd.hander = &AddCard(fill, kBarFill, 16.0f, false);
    wnd.hander->SetBottomShade(0.8f);

    Label* caption = nullptr;
    wnd.open = &AddButton(panel, "Open", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {240, 80}}, "点击", kAccent,
                          &caption);
    caption->SetFontSize(34);
}

}  // namespace content
