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
    AddLabel(Child(panel, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-80, 56}}), "神秘宝箱", 38, kInk);

    SceneObject& chest = Child(panel, "Chest", Centered({0.0f, 70.0f}, {220.0f, 160.0f}));
    AddImage(chest, kChest, false);
    AddImage(Child(chest, "Band", Centered({0.0f, 10.0f}, {220.0f, 24.0f})), kChestBand, false);
    AddImage(Child(chest, "Lock", Centered({0.0f, 10.0f}, {40.0f, 48.0f})), kChestBand, false);
    if (auto* coin = Resources::Load<Sprite>("Icons/CoinSprite")) {
        Image& shine = AddImage(Child(chest, "Coin", Centered({0.0f, 100.0f}, {64.0f, 64.0f})), Color::White, false);
        shine.SetSprite(coin);
    }
    AddLabel(Child(panel, "Hint", Centered({0.0f, -50.0f}, {480.0f, 40.0f})), "连续点击，打开宝箱", 28, kInk);

    // The bar: its fill grows from the left edge (anchored and pivoted there), so setting
    // the fill's width shows the progress.
    SceneObject& bar = Child(panel, "Slider", Centered({0.0f, -110.0f}, {400.0f, 32.0f}));
    wnd.slider = &AddImage(bar, kBarBack, false);
    SceneObject& fill = Child(bar, "Hander", Place{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    wnd.hander = &AddImage(fill, kBarFill, false);

    Label* caption = nullptr;
    wnd.open = &AddButton(panel, "Open", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {240, 80}}, "点击", kAccent,
                          &caption);
    caption->SetFontSize(34);
}

}  // namespace content
