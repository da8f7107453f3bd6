#include "content/platform/PlatformContent.h"
#include "content/ui/OrientedPlace.h"
#include "content/ui/UiBuild.h"
#include "framework/platform/AddShortcutBtn.h"
#include "framework/platform/FeedSubBtn.h"
#include "framework/platform/ShareBtn.h"
#include "framework/platform/SubscribeBtn.h"
#include "framework/platform/TTSliderBtn.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

constexpr int kButtons = 5;
constexpr float kWidth = 136.0f, kHeight = 56.0f, kGap = 8.0f;

/// Button `slot` of the store's features: a column below the gold on a wide screen, a row
/// under the top bar on a narrow one (the mode grid fills the middle).
template <class Feature>
void FeatureButton(SceneObject& column, const char* name, const char* caption, int slot) {
    Place place{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-kWidth * 0.5f, -(kHeight * 0.5f + (kHeight + kGap) * static_cast<float>(slot))},
                {kWidth, kHeight}};
    Label* label = nullptr;
    Button& button = AddButton(column, name, place, caption, kAccent, &label);
    label->SetFontSize(22);
    const float x = (static_cast<float>(slot) - (kButtons - 1) * 0.5f) * (kWidth + kGap);
    PlaceInPortrait(button.Owner(), Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, -kHeight * 0.5f}, {kWidth, kHeight}});
    button.Owner().AddComponent<Feature>();
}

}  // namespace

SceneObject& BuildMiniGameButtons(SceneObject& canvas) {
    // The column's box spans the canvas's width, so its buttons can also stand in a row.
    SceneObject& column = Child(canvas, "MiniGameButtons", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -108}, {-48, 330}});
    PlaceInPortrait(column, Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -104}, {0, 64}});
    FeatureButton<ZEM::TTSliderBtn>(column, "TTSliderBtn", "侧边栏", 0);
    FeatureButton<ZEM::FeedSubBtn>(column, "FeedSubBtn", "订阅游戏", 1);
    FeatureButton<ZEM::SubscribeBtn>(column, "SubscribeBtn", "订阅消息", 2);
    FeatureButton<ZEM::ShareBtn>(column, "ShareBtn", "分享", 3);
    FeatureButton<ZEM::AddShortcutBtn>(column, "AddShortcutBtn", "添加到桌面", 4);
    return column;
}

}  // namespace content
