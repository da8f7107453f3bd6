#include "content/platform/PlatformContent.h"
#include "content/ui/OrientedPlace.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "framework/platform/PrivacyWnd.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

constexpr const char* kConsentText =
    "欢迎使用本游戏！COMPANY非常重视您的个人信息和隐私保护。在您开始游戏前，请仔细阅读《用户协议》与"
    "《隐私政策》。我们会依照隐私政策收集、使用您的信息，不会因您同意而进行强制捆绑式的信息收集。"
    "如您同意，请点击“同意”开始游戏。";

}  // namespace

void BuildPrivacyWnd(SceneObject& root) {
    ScreenCanvas(root, 800);  // above the launch page, below toasts

    // The window is the panel-sized rectangle; its dimmer is a child so hiding the window
    // hides both.
    SceneObject& window = Child(root, "Window", Centered({0.0f, 0.0f}, {1000.0f, 500.0f}));
    auto& wnd = window.AddComponent<ZEM::PrivacyWnd>();
    AddImage(Child(window, "Mask", Centered({0.0f, 0.0f}, {6000.0f, 6000.0f})), kDim);
    SceneObject& bg = Child(window, "Bg", Stretch());
    AddImage(bg, kPanel);
    DialogFrame(bg);

    SceneObject& panel = Child(window, "StartAllPanel", Stretch());
    wnd.StartAllPanel = &panel;
    SceneObject& title = Child(panel, "Title", DialogTitle());
    AddLabel(title, "用户协议与隐私政策", 34, kWhiteText).SetBold(true);
    SceneObject& scroll = Child(panel, "Scroll View", Centered({0.0f, 10.0f}, {1280.0f, 300.0f}));
    wnd.scollViewRect = scroll.GetComponent<RectTransform>();
    // The window sizes the scroll area by orientation (1280 wide, or 720 on a portrait
    // screen); the text is inset to stay 30 units inside the panel either way.
    SceneObject& text = Child(scroll, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-340, -20}});
    PlaceInPortrait(text, Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -20}});
    Label& consent = AddLabel(text, kConsentText, 26, kInk);
    consent.SetAlignment(Label::Alignment::UpperLeft);
    wnd.ysText = &consent;

    Place bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 28}, {220, 72}};
    bottom.position.x = 130;
    wnd.ysok = &AddButton(panel, "ysok", bottom, "同意", kAccent);
    bottom.position.x = -130;
    wnd.ysno = &AddButton(panel, "ysno", bottom, "不同意", kQuiet);
    bottom.position.x = 0;
    wnd.ysknow = &AddButton(panel, "ysknow", bottom, "我知道了", kAccent);
    wnd.ysknow->Owner().SetActive(false);
}

}  // namespace content
