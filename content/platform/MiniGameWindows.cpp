#include "content/platform/PlatformContent.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "framework/platform/FeedSubWnd.h"
#include "framework/platform/TTSliderWnd.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

constexpr const char* kSidebarSteps = "1. 点击右上角「···」\n2. 选择「侧边栏」\n3. 从侧边栏进入游戏即可领取奖励";

Place BottomButton(float x) { return Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 28}, {220, 72}}; }

/// What both windows share: their own canvas, a hidden window of panel size with its dimmer,
/// the title, the icon with the game's name, and the confirm and close buttons. Returns the
/// window's component of type Wnd with those fields set.
template <class Wnd>
Wnd& WindowFrame(SceneObject& root, const char* title, const char* confirmCaption) {
    ScreenCanvas(root, 700);  // above the pages, below the privacy window and toasts
    SceneObject& window = Child(root, "Window", Centered({0.0f, 0.0f}, {560.0f, 400.0f}));
    window.SetActive(false);  // Show() opens it
    AddImage(Child(window, "Mask", Centered({0.0f, 0.0f}, {6000.0f, 6000.0f})), kDim);
    SceneObject& bg = Child(window, "Bg", Stretch());
    AddImage(bg, kPanel);
    DialogFrame(bg, 64.0f);
    AddLabel(Child(window, "Title", DialogTitle(64.0f)), title, 32, kWhiteText).SetBold(true);

    auto& wnd = window.AddComponent<Wnd>();
    wnd.appIcon =
        &AddCard(Child(window, "appIcon", Place{{0, 1}, {0, 1}, {0, 1}, {32, -84}, {96, 96}}), kAccent, 22.0f, false);
    Label& name =
        AddLabel(Child(window, "appName", Place{{0, 1}, {1, 1}, {0, 1}, {144, -96}, {-176, 48}}), "", 28, kInk);
    name.SetAlignment(Label::Alignment::MiddleLeft);
    wnd.appName = &name;
    Label* caption = nullptr;
    wnd.confirmBtn = &AddButton(window, "confirmBtn", BottomButton(120), confirmCaption, kAccent, &caption);
    wnd.confirmBtnText = caption;
    wnd.closeBtn = &AddButton(window, "closeBtn", BottomButton(-120), "关闭", kQuiet);
    return wnd;
}

}  // namespace

void BuildTTSliderWnd(SceneObject& root) {
    auto& wnd = WindowFrame<ZEM::TTSliderWnd>(root, "侧边栏", "进入侧边栏");
    SceneObject& guide = Child(wnd.Owner(), "guiderPanel", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {-64, -250}});
    wnd.guiderPanel = &guide;
    Label& steps =
        AddLabel(Child(guide, "steps", Place{{0, 0.35f}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}}), kSidebarSteps, 24, kInk);
    steps.SetAlignment(Label::Alignment::UpperLeft);
    // The game's name again, under the steps: the entry to look for in the sidebar.
    wnd.appName1 =
        &AddLabel(Child(guide, "appName1", Place{{0, 0}, {1, 0.35f}, {0.5f, 0}, {0, 0}, {0, 0}}), "", 26, kAccent);
}

void BuildFeedSubWnd(SceneObject& root) {
    auto& wnd = WindowFrame<ZEM::FeedSubWnd>(root, "游戏订阅", "去订阅");
    Label& sub =
        AddLabel(Child(wnd.Owner(), "subText", Place{{0, 1}, {1, 1}, {0, 1}, {144, -140}, {-176, 36}}), "", 24, kInk);
    sub.SetAlignment(Label::Alignment::MiddleLeft);
    wnd.subText = &sub;
    Label& desc = AddLabel(Child(wnd.Owner(), "descText", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -20}, {-64, -290}}),
                           "", 24, kInk);
    desc.SetAlignment(Label::Alignment::UpperLeft);
    wnd.descText = &desc;
}

}  // namespace content
