// The start scene's launch page: badge and lines from the parameter set, login success and
// failure (retry page, retry, exit), the game-centre path, the corner buttons and log-off.

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/base/TextForm.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdSdkTable.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/Advise.h"
#include "framework/platform/SimulatedHostArgs.h"
#include "framework/ui/HUDWnd.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using SimulatedHost = ZEM::SimulatedBridgeHost;
using ZEM::Advise;
using ZEM::PlatformMessage;
using namespace ZEM::AdFrame;

// Drives the real page through scene loading, frames and taps. A test that needs a host must
// install it before Launch or LoadStartScene, because the login chain starts in the first frame,
// which both of them run.
class LaunchPageTest : public PlatformFixture {
protected:
    /// Loads the start scene for `platform` and runs its first frame (the launch sequence).
    Advise& Launch(Platform platform, const std::function<void(AdParam&)>& edit = {}) {
        // The parameters go through the asset, as in a real start, instead of being handed to the
        // page. The test's edit runs last and so can override the platform and the lines set here.
        WriteAsset(Params([&](AdParam& p) {
            p.platform = platform;
            p.startAllData.company = "著作权人：某某";
            p.startAllData.accession = "登记号：2024SR000000";
            if (edit) edit(p);
        }));
        return LoadStartScene();
    }
    /// Loads the start scene with the asset as written and runs its first frame.
    Advise& LoadStartScene() {
        // Index 0 is the start scene and index 1 an empty one, so an active index of 1 is the sign
        // that the page has moved on.
        engine->SetBuildList({{"Start", content::BuildStartScene}, {"Menu", [] {}}});
        engine->LoadSceneNow(0);
        Step();
        Advise* page = engine::FindObjectOfType<Advise>();
        EXPECT_NE(page, nullptr);
        return *page;
    }
    // The name must be that of an existing child, as the result is dereferenced at once.
    static engine::SceneObject& ChildOf(Advise& page, const char* name) { return *page.Owner().Find(name); }
    int Scene() const { return engine::SceneManager::ActiveSceneIndex(); }
};

// Runs on the Editor platform and without a host, since badge and lines depend on the parameter
// set alone. The value 7 is an age without a badge and must leave all three hidden.
TEST_F(LaunchPageTest, ShowsTheBadgeOfTheConfiguredAgeAndTheLines) {
    for (auto [age, shown] :
         {std::pair{Age::Age_8, "age8"}, {Age::Age_12, "age12"}, {Age::Age_16, "age16"}, {static_cast<Age>(7), ""}}) {
        SCOPED_TRACE(shown);
        Restart();
        Advise& page = Launch(Platform::Editor, [age](AdParam& p) { p.startAllData.age = age; });
        // Checks all three badges each time: for age12 that one must be active and the other two
        // inactive.
        for (const char* badge : {"age8", "age12", "age16"})
            EXPECT_EQ(ChildOf(page, badge).ActiveSelf(), std::string_view(badge) == shown) << badge;
        // The scene leaves both label fields unset: the children carry the lines.
        EXPECT_EQ(ChildOf(page, "company").GetComponent<engine::Label>()->Text(), "著作权人：某某");
        EXPECT_EQ(ChildOf(page, "accession").GetComponent<engine::Label>()->Text(), "登记号：2024SR000000");
        EXPECT_FALSE(ChildOf(page, "AdviseImg").ActiveSelf()) << "UsingAdviseImg is off";
        // The launch itself stores this setting. The log-off test relies on it as a key that the
        // test did not write.
        EXPECT_EQ(engine::Settings::GetInt("PrivacyWnd"), 1);
    }
}

// Builds the page by hand to control which label fields are set: accessionText points to a label
// elsewhere, while the company field stays unset and has to fall back to the child.
TEST_F(LaunchPageTest, AnUnsetLabelFieldFallsBackToTheChildOfThatName) {
    WriteAsset(Params([](AdParam& p) {
        p.startAllData.company = "C";
        p.startAllData.accession = "A";
        p.UsingAdviseImg = true;
    }));
    // No start scene is loaded here, so the manager is brought up by hand, after the asset has
    // been written.
    AdMgr::Instance();
    auto& pageObject = engine::SceneObject::Create("Page");
    auto& companyChild = engine::SceneObject::Create("company", pageObject).AddComponent<engine::Label>();
    auto& accessionChild = engine::SceneObject::Create("accession", pageObject).AddComponent<engine::Label>();
    auto& accessionField = engine::SceneObject::Create("elsewhere").AddComponent<engine::Label>();
    auto& image = engine::SceneObject::Create("image", pageObject);
    // Starts inactive, so that finding it active later proves the page switched it on.
    image.SetActive(false);
    auto& page = pageObject.AddComponent<Advise>();
    // The fields must be assigned before Step, because the page fills its labels in its first
    // frame.
    page.accessionText = &accessionField;
    page.adviseImgGO = &image;
    Step();
    EXPECT_EQ(accessionField.Text(), "A");
    EXPECT_EQ(companyChild.Text(), "C");
    EXPECT_EQ(accessionChild.Text(), "") << "the field wins over the child";
    EXPECT_TRUE(image.ActiveSelf()) << "UsingAdviseImg is on";
}

TEST_F(LaunchPageTest, LoginSuccessShowsTheSplashAndLoadsSceneOneASecondLater) {
    SimulatedHost& host = InstallHost("channel=3");
    Advise& page = Launch(Platform::HuaweiApk);
    // Gives the host's answers to advertising initialisation, game centre and login time to
    // arrive, each of which lets the next request go out.
    Step(4);
    ASSERT_EQ(loginSuccess, 1);
    EXPECT_EQ(Toasts(), std::vector<std::string>{"登录成功"});
    auto* toast = engine::FindObjectOfType<ZEM::Toast>();
    // Only the sign is checked: a negative offset places the toast below its anchor.
    EXPECT_LT(toast->GetComponent<engine::RectTransform>()->AnchoredPosition().y, 0.0f) << "at the bottom";
    EXPECT_FALSE(page.page_hwlogin->ActiveSelf());
    EXPECT_EQ(host.Received().back().id, 6) << "the splash";
    EXPECT_EQ(host.Received().back().payload, std::optional<std::string>("SplashId"));

    // The two checks enclose the delay: at 0.9 seconds the start scene is still active, at 1.1
    // seconds scene 1 has been loaded.
    Advance(0.9f);
    EXPECT_EQ(Scene(), 0);
    Advance(0.2f);
    EXPECT_EQ(Scene(), 1);
}

// With login=0 the first two steps succeed and the third fails, which is event 7.
TEST_F(LaunchPageTest, LoginFailureShowsTheRetryPageAndARetryProceeds) {
    SimulatedHost& host = InstallHost("channel=3,login=0");
    Advise& page = Launch(Platform::HuaweiApk);
    Step(4);
    EXPECT_EQ(loginFail, 1);
    EXPECT_TRUE(page.page_hwlogin->ActiveSelf());
    // The first toast comes from the Huawei adapter, the second from the page, so the order also
    // shows that the adapter reports before the page reacts.
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"登录失败", "登录失败，请检查网络后重试"}));

    // From here on the host answers login with success. This must precede the tap, which sends the
    // request straight away.
    host.Config().resultByEvent[7] = 1;
    Tap(*page.btn_Login);
    EXPECT_EQ(host.Received().back().id, 307);
    // The retry has its own payload, which tells it apart from the chain's regular login request.
    EXPECT_EQ(host.Received().back().payload, std::optional<std::string>("Hw Platform Login"));
    Step(2);
    EXPECT_EQ(loginSuccess, 1);
    EXPECT_FALSE(page.page_hwlogin->ActiveSelf());
    Advance(1.1f);
    EXPECT_EQ(Scene(), 1);
}

TEST_F(LaunchPageTest, AScenarioFileFailsTwoLoginsOnTheRetryPageAndTheSecondRetrySucceeds) {
    WriteAsset(Params());
    // Kept in a named string because the argument array below stores only its pointer.
    const std::string sim = "scenario=" + std::string(ZEM_PLATFORM_TEST_DIR) + "/scenarios/login_fails_twice.json";
    const char* args[] = {"zem_game", "--platform", "HuaweiApk", "--android-sim", sim.c_str()};
    std::string error;
    // Takes the place of the command line: it installs the simulated host that other tests get
    // from InstallHost, and names the platform. It has to run before the scene loads.
    ASSERT_TRUE(ZEM::ApplySimulatedHostArgs(5, args, &error)) << error;
    auto* host = dynamic_cast<SimulatedHost*>(engine::android::AndroidHost::CurrentActivity());
    ASSERT_NE(host, nullptr);

    // Launch is not used because it would write the asset again with a platform of its own, while
    // here the platform comes from the arguments.
    Advise& page = LoadStartScene();
    Step(3);
    EXPECT_EQ(loginFail, 1);
    EXPECT_TRUE(page.page_hwlogin->ActiveSelf());
    Tap(*page.btn_Login);
    Step(3);
    EXPECT_EQ(loginFail, 2);
    EXPECT_EQ(loginSuccess, 0);
    EXPECT_TRUE(page.page_hwlogin->ActiveSelf()) << "still on the retry page";
    Tap(*page.btn_Login);
    Step(3);
    EXPECT_EQ(loginFail, 2);
    EXPECT_EQ(loginSuccess, 1);
    EXPECT_FALSE(page.page_hwlogin->ActiveSelf());
    // The whole conversation in order: the parameter set, the three steps of the chain, two
    // retries that repeat only 307, and a single splash after the success.
    EXPECT_EQ(host->ReceivedIds(), (std::vector<int>{95, 301, 302, 307, 307, 307, 6}));
    Advance(1.1f);
    EXPECT_EQ(Scene(), 1);
}

// The chain fails at the game centre, so the page offers its retry button, but the Honor adapter
// has no retry to run.
TEST_F(LaunchPageTest, HonorRetryDoesNothingAndExitQuits) {
    SimulatedHost& host = InstallHost("channel=6,gamecenter=0");
    Advise& page = Launch(Platform::HonorApk);
    Step(4);
    ASSERT_TRUE(page.page_hwlogin->ActiveSelf());
    EXPECT_EQ(Toasts(), (std::vector<std::string>{"游戏中心初始化失败", "登录失败，请检查网络后重试"}));
    // Counted before the tap, so that an unchanged count shows that the retry sent nothing.
    size_t sent = host.Received().size();
    Tap(*page.btn_Login);
    Step(3);
    EXPECT_EQ(host.Received().size(), sent);
    EXPECT_FALSE(engine->QuitRequested());
    Tap(*page.btn_Exit);
    EXPECT_TRUE(engine->QuitRequested());
}

// Code 1 alone is not enough: the platform must also be one that may enter the game without a
// login. The rows with a host go through the whole chain. In the others the result is raised by
// hand, as those platforms would not produce it in this state.
TEST_F(LaunchPageTest, GameCentreResultProceedsAfterThreeSecondsOnlyWherePlatformAllows) {
    struct Case {
        Platform platform;
        int channel;
        bool hostAnswers;  ///< the chain raises the result itself; else it is raised by hand
        int code;
        bool loads;
    };
    const Case cases[] = {
        {Platform::OppoApk, 1, true, 1, true},         {Platform::VivoApk, 2, true, 1, true},
        {Platform::HonorApk, 6, true, 1, true},        {Platform::OppoApk, 0, true, 1, true},
        {Platform::VivoApk, 2, false, 0, false},       {Platform::HuaweiApk, 3, false, 1, false},
        {Platform::XiaomiApk, 5, false, 1, false},     {Platform::Ohos, 0, false, 1, false},
        {Platform::OhosTestId, 0, false, 1, false},    {Platform::HuaweiRpk, 0, false, 1, false},
        {Platform::HuaweiRpkTest, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0} on channel {1}, code {2}", c.platform, c.channel, c.code));
        Restart();
        log.Clear();
        // Channel 0 with a host needs no answers, since the chain then completes at once and
        // raises the result itself.
        if (c.hostAnswers)
            InstallHost("channel=" + std::to_string(c.channel));
        else
            PlatformMessage::mChannel = c.channel;  // no host: the chain waits for ever
        Launch(c.platform);
        // Raised after Launch, when the page is already listening.
        if (!c.hostAnswers) AndroidApkSdk::OnGameCenterResult.Invoke(c.code);
        Step(3);
        // Shows that the result reached the page in the cases that do not load as well, so a
        // missing load is not merely a missing event.
        EXPECT_TRUE(log.Contains("安卓传来信息 游戏中心 : " + engine::ToText(c.code)));
        Advance(2.9f);
        EXPECT_EQ(Scene(), 0);
        // Brings the total to 3.2 seconds, just past the three-second delay; the check before it
        // was made at 2.9.
        Advance(0.3f);
        EXPECT_EQ(Scene(), c.loads ? 1 : 0);
        EXPECT_EQ(loginSuccess, 0);
        // Refused where the platform proceeds only through login success; the Huawei channel
        // does not even schedule the load.
        bool refused = !c.loads && c.code == 1 && c.channel != 3;
        // The refusal is logged exactly when expected: Xiaomi on channel 5 with code 1 logs it,
        // Vivo with code 0 does not, and neither does Huawei on channel 3.
        EXPECT_EQ(log.Contains("当前平台不支持自动直接加载场景!!!"), refused) << log.Dump();
    }
}

TEST_F(LaunchPageTest, CornerButtonsBelongToTheirStores) {
    struct Case {
        Platform platform;
        int channel;
        bool privacy, logOff, more;
    };
    // VivoApk appears twice because the host's channel matters as well as the platform: on channel
    // 1 it has the more button, on channel 3 the log-off button instead.
    const Case cases[] = {
        {Platform::Editor, 0, false, false, false},  {Platform::TT, 0, false, false, false},
        {Platform::HuaweiApk, 3, true, true, false}, {Platform::HuaweiRpk, 0, true, true, false},
        {Platform::OppoApk, 1, true, false, true},   {Platform::VivoApk, 1, true, false, true},
        {Platform::VivoApk, 3, true, true, false},   {Platform::XiaomiApk, 5, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0} on channel {1}", c.platform, c.channel));
        Restart();
        // The host never answers within the test, so the page stays as it starts.
        SimulatedHost& host = InstallHost("delay=100000,channel=" + std::to_string(c.channel));
        Advise& page = Launch(c.platform);
        Step();
        EXPECT_EQ(ChildOf(page, "PrivacyBtn").ActiveSelf(), c.privacy);
        EXPECT_EQ(ChildOf(page, "LogOffBtn").ActiveSelf(), c.logOff);
        EXPECT_EQ(ChildOf(page, "MoreBtn").ActiveSelf(), c.more);
        // HuaweiRpk shows the button too, but a message to the host can be expected only on
        // platforms that run with the Android host.
        if (c.privacy && AdSdkTable::IsAndroidHostPlatform(c.platform)) {
            Tap(*ChildOf(page, "PrivacyBtn").GetComponent<engine::Button>());
            EXPECT_EQ(host.Received().back().id, -2);
            // No payload at all, unlike the more button below, which sends an empty string.
            EXPECT_EQ(host.Received().back().payload, std::nullopt);
        }
        if (c.more) {
            Tap(*ChildOf(page, "MoreBtn").GetComponent<engine::Button>());
            EXPECT_EQ(host.Received().back().id, 12);
            EXPECT_EQ(host.Received().back().payload, std::optional<std::string>(""));
        }
    }
}

// Goes through the dialog twice, first cancelled and then confirmed, so that the erasing is tied
// to the confirm button and not to opening the dialog.
TEST_F(LaunchPageTest, LogOffErasesEverySettingAndQuitsOnlyWhenConfirmed) {
    InstallHost("delay=100000,channel=3");
    Advise& page = Launch(Platform::HuaweiApk);
    // One setting of each type, so that an erase that misses a type would be noticed.
    engine::Settings::SetInt("Currency", 12000);
    engine::Settings::SetString("PlayerName", "玩家");
    engine::Settings::SetFloat("volume", 0.5f);
    auto& logOff = *ChildOf(page, "LogOffBtn").GetComponent<engine::Button>();

    Tap(logOff);
    auto* dialog = engine::FindObjectOfType<ZEM::HUDWnd>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->Text(), "是否注销");
    EXPECT_EQ(dialog->contentText->Text(), "注销后将退出游戏并清除游戏内的所有数据\n是否注销?");
    EXPECT_EQ(dialog->confirmText->Text(), "注销");
    Tap(*dialog->cancleBtn);
    // Gives the cancelled dialog time to close before the settings are checked and it is opened
    // again.
    Advance(0.5f);
    EXPECT_EQ(engine::Settings::GetInt("Currency"), 12000);
    EXPECT_FALSE(engine->QuitRequested());

    Tap(logOff);
    Step();
    // Uses the pointer from the first opening, so the test relies on the dialog object surviving a
    // cancel and being shown again.
    Tap(*dialog->confirmBtn);
    // The store must be completely empty, including PrivacyWnd, which the launch wrote and not
    // this test.
    EXPECT_EQ(engine::Settings::Store().Count(), 0u);
    EXPECT_FALSE(engine::Settings::HasKey("PrivacyWnd"));
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace platform_test
