#include "content/platform/PlatformContent.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/StandardInputModule.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/Advise.h"
#include "framework/platform/LogOffBtn.h"
#include "framework/platform/MoreBtn.h"
#include "framework/platform/PrivacyBtn.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

/// A coloured age badge in the top-left corner with its caption.
SceneObject& AgeBadge(SceneObject& page, const char* name, const char* caption, Color color) {
    SceneObject& badge = Child(page, name, Place{{0, 1}, {0, 1}, {0, 1}, {24, -24}, {96, 120}});
    AddImage(badge, color, false);
    AddLabel(Child(badge, "Text", Stretch()), caption, 36, Color::White);
    return badge;
}

/// A small button in the bottom-right row of the page.
Button& CornerButton(SceneObject& page, const char* name, const char* caption, int slot) {
    Place place{{1, 0}, {1, 0}, {1, 0}, {-24.0f - 190.0f * static_cast<float>(slot), 24}, {170, 56}};
    Label* label = nullptr;
    Button& button = AddButton(page, name, place, caption, kQuiet, &label);
    label->SetFontSize(24);
    return button;
}

void BuildLaunchPage(SceneObject& canvas) {
    SceneObject& page = Child(canvas, "Advise", Stretch());
    AddImage(page, Color{0.10f, 0.12f, 0.16f, 1.0f});
    auto& advise = page.AddComponent<ZEM::Advise>();

    advise.age8 = &AgeBadge(page, "age8", "8+", Color{0.20f, 0.62f, 0.30f, 1.0f});
    advise.age12 = &AgeBadge(page, "age12", "12+", Color{0.16f, 0.45f, 0.80f, 1.0f});
    advise.age16 = &AgeBadge(page, "age16", "16+", Color{0.90f, 0.45f, 0.10f, 1.0f});

    // The two lines are found by name ("company", "accession"), the way a page without its
    // label fields set works.
    AddLabel(Child(page, "company", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {-80, 40}}), "", 26, Color::White);
    AddLabel(Child(page, "accession", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {-80, 40}}), "", 26, Color::White);

    SceneObject& imageHolder = Child(page, "AdviseImg", Centered({0.0f, 60.0f}, {640.0f, 200.0f}));
    advise.AdviseImg = &AddImage(imageHolder, kPanel, false);
    advise.adviseImgGO = &imageHolder;

    CornerButton(page, "PrivacyBtn", "隐私政策", 0).Owner().AddComponent<ZEM::PrivacyBtn>();
    CornerButton(page, "LogOffBtn", "注销账号", 1).Owner().AddComponent<ZEM::LogOffBtn>();
    CornerButton(page, "MoreBtn", "更多游戏", 2).Owner().AddComponent<ZEM::MoreBtn>();

    // The retry page, last so it covers the page and its buttons.
    SceneObject& retry = Child(page, "page_hwlogin", Stretch());
    AddImage(retry, kDim);
    SceneObject& panel = Child(retry, "Panel", Centered({0.0f, 0.0f}, {560.0f, 320.0f}));
    AddImage(panel, kPanel);
    AddLabel(Child(panel, "Text", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-60, 120}}), "登录失败，请检查网络后重试",
             30, kInk);
    Place bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-120, 36}, {200, 72}};
    advise.btn_Login = &AddButton(panel, "btn_Login", bottom, "重新登录", kAccent);
    bottom.position.x = 120;
    advise.btn_Exit = &AddButton(panel, "btn_Exit", bottom, "退出游戏", kQuiet);
    advise.page_hwlogin = &retry;
}

}  // namespace

void BuildStartScene() {
    // The ad manager comes first: adding it initialises it, and the launch page calls its
    // adapter when it starts.
    SceneObject::Create("AdMgr").AddComponent<ZEM::AdFrame::AdMgr>();

    SceneObject& events = SceneObject::Create("EventSystem");
    events.AddComponent<EventDispatcher>();
    events.AddComponent<StandardInputModule>();

    SceneObject& canvas = SceneObject::Create("Canvas");
    ScreenCanvas(canvas, 0);
    BuildLaunchPage(canvas);

    // Prompts open here, above the page. (The log-off question is a HUD dialog, which brings
    // its own container.)
    SceneObject& prompts = Child(canvas, "PromptParent", Stretch());
    prompts.SetTag("PromptParent");
}

}  // namespace content
