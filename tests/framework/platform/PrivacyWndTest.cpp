// The privacy window: one instance from its template, sized for the orientation, its text
// from the parameter set, and its three buttons.

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/StandardInputModule.h"
#include "framework/platform/PrivacyWnd.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using ZEM::PrivacyWnd;

class PrivacyWndTest : public PlatformFixture {
protected:
    // Both scenes have empty builders: index 0 is loaded at once, and index 1 is where agreeing is
    // expected to lead. The dispatcher belongs to scene 0, so a test that moves on to scene 1 has
    // to create another before it taps again.
    PrivacyWndTest() {
        engine->SetBuildList({{"Start", [] {}}, {"Menu", [] {}}});
        engine->LoadSceneNow(0);
        engine::SceneObject::Create("EventSystem").AddComponent<engine::EventDispatcher>();
    }
};

TEST_F(PrivacyWndTest, PanelCanvasAndScrollAreaFollowTheOrientation) {
    struct Case {
        int width, height;
        engine::Vector2 panel, reference, scroll;
    };
    const Case cases[] = {
        {720, 1280, {800, 600}, {720, 1280}, {720, 700}},
        {1280, 720, {1000, 500}, {1280, 720}, {1280, 300}},
        {900, 900, {1000, 500}, {1280, 720}, {1280, 300}},  // square counts as landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // Every case starts over and sets the screen size before its first Instance() call. The
        // window is a single instance, so one kept from the case before would still show that
        // case's layout.
        Restart();
        WriteAsset(Params());
        engine::Device::SetScreenSize(c.width, c.height);
        PrivacyWnd* wnd = PrivacyWnd::Instance();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(wnd->panelRect->SizeDelta(), c.panel);
        EXPECT_EQ(wnd->canvasScaler->ReferenceResolution(), c.reference);
        EXPECT_EQ(wnd->scollViewRect->SizeDelta(), c.scroll);
    }
}

TEST_F(PrivacyWndTest, OneWindowSurvivesSceneLoadsAndItsTextNamesTheCompany) {
    WriteAsset(Params([](AdParam& p) { p.YSCompany = "某某网络科技有限公司"; }));
    PrivacyWnd* wnd = PrivacyWnd::Instance();
    ASSERT_NE(wnd, nullptr);
    EXPECT_EQ(PrivacyWnd::Instance(), wnd);
    Step();
    const std::string& text = wnd->ysText->Text();
    EXPECT_NE(text.find("某某网络科技有限公司"), std::string::npos) << text;
    // Finding the name is not enough, because a placeholder could remain elsewhere in the text.
    EXPECT_EQ(text.find("COMPANY"), std::string::npos) << text;

    engine->LoadScene(1);
    Step();
    EXPECT_EQ(PrivacyWnd::Instance(), wnd);
    // The same pointer alone would not reveal a second copy created by the load, so the objects
    // are counted too.
    EXPECT_EQ(engine::FindObjectsOfType<PrivacyWnd>().size(), 1u);
}

TEST_F(PrivacyWndTest, TheTextAreaReplacesTheWholeText) {
    WriteAsset(Params([](AdParam& p) {
        p.usingTextArea = true;
        p.YSCompanyTextArea = "完整的隐私条款\n第二段";
    }));
    PrivacyWnd* wnd = PrivacyWnd::Instance();
    Step();
    // Full equality, unlike the search in the company test: nothing of the standard text may
    // remain around the parameter's own.
    EXPECT_EQ(wnd->ysText->Text(), "完整的隐私条款\n第二段");
}

TEST_F(PrivacyWndTest, AgreeStoresConsentAndLoadsSceneOneAcknowledgeOnlyHides) {
    WriteAsset(Params());
    PrivacyWnd* wnd = PrivacyWnd::Instance();
    Step();
    wnd->ShowPrivacy();
    EXPECT_TRUE(wnd->ysok->Owner().ActiveSelf());
    EXPECT_TRUE(wnd->ysno->Owner().ActiveSelf());
    EXPECT_FALSE(wnd->ysknow->Owner().ActiveSelf());
    Tap(*wnd->ysno);
    EXPECT_TRUE(wnd->Owner().ActiveSelf()) << "disagreeing keeps the window";

    Tap(*wnd->ysok);
    EXPECT_FALSE(wnd->Owner().ActiveSelf());
    EXPECT_EQ(engine::Settings::GetInt("PrivacyWnd"), 2);
    // Hiding the window and storing the value are checked straight after the tap; the scene change
    // gets six frames to finish.
    Step(6);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), 1);

    wnd->ShowPrivacyAgain();
    EXPECT_TRUE(wnd->Owner().ActiveSelf());
    EXPECT_FALSE(wnd->ysok->Owner().ActiveSelf());
    EXPECT_FALSE(wnd->ysno->Owner().ActiveSelf());
    EXPECT_TRUE(wnd->ysknow->Owner().ActiveSelf());
    engine::SceneObject::Create("EventSystem").AddComponent<engine::EventDispatcher>();  // the menu has none
    Tap(*wnd->ysknow);
    EXPECT_FALSE(wnd->Owner().ActiveSelf());
}

TEST_F(PrivacyWndTest, MissingTemplateOrAssetIsLogged) {
    WriteAsset(Params());
    // The asset is already written, so only the cleared template can make Instance() return null
    // here.
    engine::Resources::ClearRegistrations();
    EXPECT_EQ(PrivacyWnd::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/Wnd/PrivacyWnd"));

    Restart();
    // Now the other way round: the template is registered again, since the registrations were
    // cleared above, and the asset is there but empty. The window object then exists with its
    // references unset.
    content::RegisterPlatformContent();
    WriteText("广告参数SO", "");  // malformed
    PrivacyWnd* wnd = PrivacyWnd::Instance();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "广告参数SO没找到"));
    EXPECT_EQ(wnd->panelRect.Get(), nullptr) << "set-up stops without the asset";
}

}  // namespace
}  // namespace platform_test
