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

constexpr Color kPageTop{0.11f, 0.16f, 0.27f, 1.0f};
constexpr const char* kHealthAdvice =
    "抵制不良游戏，拒绝盗版游戏。注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。合理安排时间，享受健康生活。";

/// An age-advisory badge in the top-left corner: the rating large, "适龄提示" under it.
SceneObject& AgeBadge(SceneObject& page, const char* name, const char* caption, Color color) {
    SceneObject& badge = Child(page, name, Place{{0, 1}, {0, 1}, {0, 1}, {24, -24}, {96, 120}});
    AddCard(badge, color, 14.0f, false).SetBottomShade(0.8f);
    AddLabel(Child(badge, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 14}, {0, -34}}), caption, 38, Color::White)
        .SetBold(true);
    AddLabel(Child(badge, "Advice", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 26}}), "适龄提示", 16, Color::White);
    return badge;
}

/// A small button in the top-right row of the page (the bottom holds the lines and toasts).
Button& CornerButton(SceneObject& page, const char* name, const char* caption, int slot) {
    Place place{{1, 1}, {1, 1}, {1, 1}, {-24.0f - 170.0f * static_cast<float>(slot), -24}, {156, 52}};
    Label* label = nullptr;
    Button& button = AddButton(page, name, place, caption, kGlass, &label);
    label->SetFontSize(22);
    return button;
}

/// The game's name in the middle of the page, as on the menu's start window.
void Logo(SceneObject& page) {
    AddLabel(Child(page, "Logo", Centered({0.0f, 70.0f}, {900.0f, 110.0f})), "僵尸逃亡赛车", 84, Color::White)
        .SetBold(true);
    page.Find("Logo")->GetComponent<Label>()->SetShadow({0.55f, 0.18f, 0.02f, 0.9f}, {4.0f, -4.0f});
    AddImage(Child(page, "Rule", Centered({0.0f, 4.0f}, {420.0f, 5.0f})), kAccent, false);
    AddLabel(Child(page, "Subtitle", Centered({0.0f, -24.0f}, {700.0f, 34.0f})), "ZOMBIE ESCAPE MOTORS", 22, kGold);
}

void BuildLaunchPage(SceneObject& canvas) {
    SceneObject& page = Child(canvas, "Advise", Stretch());
    AddImage(page, kPageTop).SetBottomShade(0.35f);
    auto& advise = page.AddComponent<ZEM::Advise>();
    Logo(page);

    advise.age8 = &AgeBadge(page, "age8", "8+", Color{0.20f, 0.62f, 0.30f, 1.0f});
    advise.age12 = &AgeBadge(page, "age12", "12+", Color{0.16f, 0.45f, 0.84f, 1.0f});
    advise.age16 = &AgeBadge(page, "age16", "16+", Color{0.92f, 0.46f, 0.10f, 1.0f});

    // The two lines are found by name ("company", "accession"), the way a page without its
    // label fields set works. They stand above the bottom toasts.
    AddLabel(Child(page, "company", Place{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 200}, {-80, 40}}), "", 26, Color::White);
    AddLabel(Child(page, "accession", Place{{0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 160}, {-80, 40}}), "", 26, Color::White);

    // The advisory image: the health advice on a card below the name.
    SceneObject& imageHolder = Child(page, "AdviseImg", Centered({0.0f, -120.0f}, {700.0f, 96.0f}));
    advise.AdviseImg = &AddCard(imageHolder, Color{0.02f, 0.03f, 0.06f, 0.45f}, 16.0f, false);
    AddLabel(Child(imageHolder, "Text", Stretch(8.0f)), kHealthAdvice, 20, Color{0.85f, 0.88f, 0.95f, 1.0f});
    advise.adviseImgGO = &imageHolder;

    CornerButton(page, "PrivacyBtn", "隐私政策", 0).Owner().AddComponent<ZEM::PrivacyBtn>();
    CornerButton(page, "LogOffBtn", "注销账号", 1).Owner().AddComponent<ZEM::LogOffBtn>();
    CornerButton(page, "MoreBtn", "更多游戏", 2).Owner().AddComponent<ZEM::MoreBtn>();

    // The retry page, last so it covers the page and its buttons.
    SceneObject& retry = Child(page, "page_hwlogin", Stretch());
    AddImage(retry, kDim);
    SceneObject& panel = Child(retry, "Panel", Centered({0.0f, 0.0f}, {560.0f, 320.0f}));
    AddImage(panel, kPanel);
    DialogFrame(panel);
    AddLabel(Child(panel, "Title", DialogTitle()), "提示", 36, kWhiteText).SetBold(true);
    AddLabel(Child(panel, "Text", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 10}, {-60, -190}}), "登录失败，请检查网络后重试",
             30, kInk);
    Place bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-120, 30}, {200, 72}};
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
