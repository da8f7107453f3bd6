#include "content/platform/PlatformContent.h"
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

template <class Feature>
void FeatureButton(SceneObject& column, const char* name, const char* caption, int row) {
    Place place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -76.0f * static_cast<float>(row)}, {0, 64}};
    Label* label = nullptr;
    Button& button = AddButton(column, name, place, caption, kAccent, &label);
    label->SetFontSize(24);
    button.Owner().AddComponent<Feature>();
}

}  // namespace

SceneObject& BuildMiniGameButtons(SceneObject& canvas) {
    SceneObject& column = Child(canvas, "MiniGameButtons", Place{{1, 1}, {1, 1}, {1, 1}, {-24, -120}, {180, 400}});
    FeatureButton<ZEM::TTSliderBtn>(column, "TTSliderBtn", "侧边栏", 0);
    FeatureButton<ZEM::FeedSubBtn>(column, "FeedSubBtn", "订阅游戏", 1);
    FeatureButton<ZEM::SubscribeBtn>(column, "SubscribeBtn", "订阅消息", 2);
    FeatureButton<ZEM::ShareBtn>(column, "ShareBtn", "分享", 3);
    FeatureButton<ZEM::AddShortcutBtn>(column, "AddShortcutBtn", "添加到桌面", 4);
    return column;
}

}  // namespace content
