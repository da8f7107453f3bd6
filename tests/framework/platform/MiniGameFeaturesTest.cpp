// The mini-game store features: which buttons show on which platform with which stored keys,
// the subscribe ids, the share day, the template-message body and its POST to a real server,
// and the two windows, driven through a simulated mini-game runtime where a feature needs
// the host.

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>

#include "content/platform/PlatformContent.h"
#include "content/ui/UiBuild.h"
#include "engine/minigame/SimulatedRuntime.h"
#include "engine/net/WebModule.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/StandardInputModule.h"
#include "framework/platform/AddShortcutBtn.h"
#include "framework/platform/FeedSubBtn.h"
#include "framework/platform/FeedSubWnd.h"
#include "framework/platform/ShareBtn.h"
#include "framework/platform/SubscribeBtn.h"
#include "framework/platform/TTSliderBtn.h"
#include "framework/platform/TTSliderWnd.h"
#include "tests/engine/net/LocalHttpServer.h"
#include "tests/framework/platform/HandBuiltTemplateBody.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "content/ui/UiContent.h"

namespace platform_test {
namespace {

using engine::Settings;
using engine::minigame::HostValue;
using engine::minigame::ScriptedAnswer;
using engine::minigame::SimulatedRuntime;
using ZEM::FeedSubWnd;
using ZEM::ShareBtn;
using ZEM::SubscribeBtn;
using ZEM::TTSliderWnd;
using namespace ZEM::AdFrame;

// Drives the store buttons and their two windows through taps and engine steps, then checks active
// flags, toasts, log lines, stored keys and the calls a SimulatedRuntime recorded. Tests that need
// a host install the runtime before OpenMenu, which starts the ad manager and builds the menu;
// Button then finds objects under the shared column. TemplateMessageTest adds a local HTTP server,
// so its tests step frames until a log line reports how the POST ended. The order of the names
// here matters: Case::visible is compared with them index by index.
constexpr const char* kButtons[] = {"TTSliderBtn", "FeedSubBtn", "SubscribeBtn", "ShareBtn", "AddShortcutBtn"};

/// A build with every store feature configured, changed by `edit`.
std::function<void(AdParam&)> Configured(std::function<void(AdParam&)> edit = {}) {
    // The edit runs last, so a case can blank one of the fields set here. An empty std::function
    // has to be skipped, because calling it throws std::bad_function_call.
    return [edit](AdParam& p) {
        p.CustomFeedIds = "feed-1";
        // Parsing trims the blank after the comma: this text gives the two ids t1 and t2, and the
        // request test sees them as ["t1","t2"].
        p.SubscribeString = "t1, t2";
        p.ImgUrl = "https://img.example/share.png";
        if (edit) edit(p);
    };
}

class MiniGameFeaturesTest : public PlatformFixture {
protected:
    MiniGameFeaturesTest() { AddModules(); }

    // Has to run again after each Restart, which destroys the engine; the constructor only covers
    // the first one.
    void AddModules() {
        engine->AddModule<engine::net::WebModule>();
        engine->AddModule<engine::minigame::MiniGameRuntimeModule>();
    }
    /// A fresh process for `platform`, the ad manager, and a menu scene with the store buttons.
    void OpenMenu(Platform platform, const std::function<void(AdParam&)>& edit = Configured()) {
        // The manager starts before the scene loads, so the platform and its parameters are in
        // place when the buttons are built.
        StartManager(platform, edit);
        // Scene 0 is the menu. Scene 1 is empty and lets a test leave the menu to see what
        // survives a scene load.
        engine->SetBuildList({{"Menu", [this] { BuildMenu(); }}, {"Stage", [] {}}});
        engine->LoadSceneNow(0);
        Step();
    }
    // Tap sends its click through EventDispatcher::Current(), so the scene needs a dispatcher of
    // its own as well as the canvas. Each run points column at the newly built buttons.
    void BuildMenu() {
        auto& events = engine::SceneObject::Create("EventSystem");
        events.AddComponent<engine::EventDispatcher>();
        events.AddComponent<engine::StandardInputModule>();
        auto& canvas = engine::SceneObject::Create("Canvas");
        content::ui_build::ScreenCanvas(canvas, 0);
        column = &content::BuildMiniGameButtons(canvas);
    }
    // Valid only after OpenMenu, and only for a name that exists under the column. The lookup also
    // has to return inactive children, since tests read a false ActiveSelf() through it.
    engine::SceneObject& Button(const char* name) { return *column->Find(name); }
    /// Installs a simulated runtime.
    SimulatedRuntime& InstallRuntime() {
        // The returned reference outlives this local pointer because the installed runtime stays
        // shared with MiniGameRuntime.
        auto runtime = std::make_shared<SimulatedRuntime>();
        engine::minigame::MiniGameRuntime::Install(runtime);
        return *runtime;
    }

    engine::Ref<engine::SceneObject> column;
};

// Every row runs after its own Restart, because stored keys would otherwise carry over. The row
// "feed subscribed" stores FeedSubKey as 1, for example, yet "no template ids" later expects the
// feed button to be visible again.
TEST_F(MiniGameFeaturesTest, EachButtonShowsOnlyOnItsPlatformsWhileItsKeysAllow) {
    struct Case {
        const char* what;
        Platform platform;
        std::function<void(AdParam&)> edit;
        std::vector<std::pair<const char*, int>> keys;  ///< stored before the menu opens
        std::array<bool, 5> visible;                    ///< in the order of kButtons
        const char* line;                               ///< a log line that must appear ("" none)
    };
    // A stored 1 hides the matching button, while 0 counts like an absent key. An empty
    // SubscribeString hides its button, but " , ," does not: the text is not empty, although it
    // parses to 0 ids. AddShortcutBtn stays hidden in every row.
    const Case cases[] = {
        {"TT",
         Platform::TT,
         Configured(),
         {},
         {true, true, true, true, false},
         "从SubscribeString解析到 2 个订阅ID: t1, t2"},
        {"Bilibili", Platform::Blibli, Configured(), {}, {true, true, false, false, false}, "非对应平台"},
        {"WeChat", Platform::Wx, Configured(), {}, {false, false, true, true, false}, ""},
        {"Editor", Platform::Editor, Configured(), {}, {false, false, false, false, false}, ""},
        {"an Android build", Platform::HuaweiApk, Configured(), {}, {false, false, false, false, false}, ""},
        {"sidebar used", Platform::TT, Configured(), {{"siderBarString", 1}}, {false, true, true, true, false}, ""},
        {"sidebar at 0", Platform::TT, Configured(), {{"siderBarString", 0}}, {true, true, true, true, false}, ""},
        {"feed subscribed",
         Platform::Blibli,
         Configured(),
         {{"FeedSubKey", 1}},
         {true, false, false, false, false},
         ""},
        {"messages subscribed",
         Platform::Wx,
         Configured(),
         {{"SubscribeString", 1}},
         {false, false, false, true, false},
         "订阅消息已显示，隐藏按钮"},
        {"no feed ids",
         Platform::TT,
         Configured([](AdParam& p) { p.CustomFeedIds = ""; }),
         {},
         {true, false, true, true, false},
         ""},
        {"no template ids",
         Platform::TT,
         Configured([](AdParam& p) { p.SubscribeString = ""; }),
         {},
         {true, true, false, true, false},
         "SubscribeString为空，无法获取订阅ID"},
        {"only commas",
         Platform::Wx,
         Configured([](AdParam& p) { p.SubscribeString = " , ,"; }),
         {},
         {false, false, true, true, false},
         "从SubscribeString解析到 0 个订阅ID: "},
        {"no share image",
         Platform::Wx,
         Configured([](AdParam& p) { p.ImgUrl = ""; }),
         {},
         {false, false, true, false, false},
         "分享图片地址为空，隐藏分享按钮"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        AddModules();
        // Cleared after the restart, so that a line logged for an earlier row cannot satisfy this
        // row's check.
        log.Clear();
        // The keys must be stored before the menu opens, because the buttons decide their
        // visibility from them at that point.
        for (auto [key, value] : c.keys) Settings::SetInt(key, value);
        OpenMenu(c.platform, c.edit);
        for (size_t i = 0; i < std::size(kButtons); ++i)
            EXPECT_EQ(Button(kButtons[i]).ActiveSelf(), c.visible[i]) << kButtons[i];
        // For an empty string the first character is the terminator, so rows without a required
        // line skip the check.
        if (*c.line) {
            EXPECT_TRUE(log.Contains(c.line)) << log.Dump();
        }
        // The two buttons that keep a flag write 0 when it is absent, whatever the platform.
        EXPECT_TRUE(Settings::HasKey("siderBarString"));
        EXPECT_TRUE(Settings::HasKey("FeedSubKey"));
    }
}

// The text is cut at commas, each piece is trimmed and empty pieces are dropped, with the order
// kept. "a, ,  b  ," is cut into "a", " ", "  b  " and "", which leaves a and b.
TEST_F(MiniGameFeaturesTest, SubscribeIdsAreTheTrimmedNonEmptyPieces) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"a, ,  b  ,", {"a", "b"}},
        {"", {}},
        {",,,", {}},
        {" \t\n ", {}},
        {"only", {"only"}},
        {"a,b,a", {"a", "b", "a"}},                     // repeats are kept
        {"a b,\tc\t", {"a b", "c"}},                    // inner blanks are part of an id
        {"模板一，模板二,x", {"模板一，模板二", "x"}},  // only the ASCII comma separates
    };
    for (const auto& [text, ids] : cases) EXPECT_EQ(SubscribeBtn::ParseSubscribeIds(text), ids) << text;
}

// Before 12:00 the share day is still the previous calendar date, so a share at 23:00 and one at
// 11:00 the next morning fall on the same day. The stored day is compared with the current one to
// decide whether a click may share again.
TEST_F(MiniGameFeaturesTest, TheShareDayTurnsAtNoon) {
    // The dates cross a month, a year and a leap February, so stepping back must be calendar
    // arithmetic: 2024-03-01 09:00 gives 2024-02-29, while 2026-03-01 00:00 gives 2026-02-28.
    const std::pair<engine::DateTime, const char*> cases[] = {
        {{2026, 3, 2, 11, 59, 59}, "2026-03-01"}, {{2026, 3, 2, 12, 0, 0}, "2026-03-02"},
        {{2026, 3, 1, 0, 0, 0}, "2026-02-28"},    {{2026, 1, 1, 11, 0, 0}, "2025-12-31"},
        {{2024, 3, 1, 9, 0, 0}, "2024-02-29"},
    };
    for (auto [now, day] : cases) {
        clock->Set(now);
        EXPECT_EQ(ShareBtn::ShareDay(), day) << now.ToString();
    }

    // One minute before noon the mark is stored as 2026-03-01, which is also the current share
    // day, so the tap is answered with the toast.
    clock->Set({2026, 3, 2, 11, 59, 0});
    OpenMenu(Platform::TT);
    ShareBtn::MarkSharedToday();
    EXPECT_EQ(Settings::GetString("ShareLastDate"), "2026-03-01");
    Tap(*Button("ShareBtn").GetComponent<engine::Button>());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"今天已经领取奖励，分享奖励在每日12点刷新"});

    clock->Set({2026, 3, 2, 12, 0, 0});  // a new share day: the click does nothing without a runtime
    EXPECT_FALSE(ShareBtn::HasSharedToday());
    Tap(*Button("ShareBtn").GetComponent<engine::Button>());
    // The toast from the first tap is still counted; a second one would make this 2.
    EXPECT_EQ(Toasts().size(), 1u);
}

TEST_F(MiniGameFeaturesTest, AShareThroughTheRuntimeRecordsTheDayAndRaisesTheEvent) {
    SimulatedRuntime& runtime = InstallRuntime();
    // One answer is used per call, in this order. The Step after each tap lets the answer reach
    // the button before the test looks at the result.
    runtime.Script("shareAppMessage", {ScriptedAnswer::Failure("shareAppMessage:fail cancel"),
                                       ScriptedAnswer::Success(HostValue::Object())});
    int shared = 0;
    ShareBtn::ShareSuccessEvent.Add([&] { ++shared; });
    OpenMenu(Platform::Wx);
    auto& button = *Button("ShareBtn").GetComponent<engine::Button>();
    Tap(button);
    Step();
    EXPECT_EQ(shared, 0) << "a cancelled share records nothing";
    EXPECT_FALSE(ShareBtn::HasSharedToday());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "shareAppMessage failed: shareAppMessage:fail cancel"));
    Tap(button);
    Step();
    EXPECT_EQ(shared, 1);
    EXPECT_TRUE(ShareBtn::HasSharedToday());
    EXPECT_EQ(runtime.Calls().back().args.Text(), R"({"imageUrl":"https://img.example/share.png"})");
    Tap(button);
    // The share day recorded after the second tap stops the third one before it reaches the
    // runtime.
    EXPECT_EQ(runtime.CallCount("shareAppMessage"), 2) << "the third click only toasts";
    EXPECT_EQ(Toasts().size(), 1u);
}

// Bodies are compared as exact text, so the member order template_id, page, data is part of the
// contract. An empty page and empty data are left out altogether, and each data text is wrapped in
// an object with a "value" member.
TEST_F(MiniGameFeaturesTest, TheTemplateBodyIsTheHandBuiltOneForPlainTextsAndEscapesTheRest) {
    const SubscribeBtn::TemplateData data = {{"thing1", {"限时活动"}}, {"time2", "2026-03-02 12:00"}, {"a", ""}};
    struct Case {
        std::string id, page;
        SubscribeBtn::TemplateData data;
    };
    const Case plain[] = {
        {"t1", "", {}},
        {"t1", "pages/index/index?from=msg", {}},
        {"t1", "", data},
        {"模板-1", "pages/index", data},
    };
    EXPECT_EQ(SubscribeBtn::TemplateMessageBody("t1", "", {}), R"({"template_id":"t1"})");
    for (const Case& c : plain)
        EXPECT_EQ(SubscribeBtn::TemplateMessageBody(c.id, c.page, c.data), HandBuiltTemplateBody(c.id, c.page, c.data));

    // Quotes, backslashes, line breaks and tabs are escaped in the id, the page, the values and
    // also the data keys. The page p\q, for instance, is written as p\\q.
    std::string quoted = SubscribeBtn::TemplateMessageBody("t\"1", "p\\q", {{"k\"", "say \"hi\"\n\ttab"}});
    EXPECT_EQ(quoted, R"({"template_id":"t\"1","page":"p\\q","data":{"k\"":{"value":"say \"hi\"\n\ttab"}}})");
    // Parsing the body again shows that the escapes decode to the original texts. The assertion
    // has to come before the optional is dereferenced.
    auto back = HostValue::Parse(quoted);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Property("template_id")->AsString(), "t\"1");
    EXPECT_EQ(back->Property("data")->Property("k\"")->Property("value")->AsString(), "say \"hi\"\n\ttab");
}

// Answers each POST with status 200 and keeps a copy of the exchange. The handler and the tests
// both reach the list under the mutex.
class TemplateMessageTest : public MiniGameFeaturesTest {
protected:
    TemplateMessageTest()
        : server([this](const testing_support::HttpExchange& ex) {
              std::lock_guard lock(m);
              posts.push_back(ex);
              return testing_support::HttpAnswer{200, R"({"errcode":0})"};
          }) {}
    // Environment variables belong to the whole process, so without this a later test would still
    // find the address of a server that is gone.
    ~TemplateMessageTest() override { unsetenv("ZEM_TEMPLATE_MESSAGE_URL"); }
    // Returns a copy taken under the lock, so callers can read it without holding the mutex.
    std::vector<testing_support::HttpExchange> Posts() {
        std::lock_guard lock(m);
        return posts;
    }
    // The reply arrives in real time while frames advance only when the test steps them, hence the
    // polling with a high limit. A condition that already holds costs no frame, and the final call
    // also counts a result that came with the last step.
    bool StepUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2'000'000 && !done(); ++i) Step(1, 0.0f);
        return done();
    }
    // The mutex and the list are declared before the server, so they exist before its handler can
    // run and are destroyed after it.
    std::mutex m;
    std::vector<testing_support::HttpExchange> posts;
    testing_support::LocalHttpServer server;
};

// Three requests get three different answers: a failure, a refusal of both ids, and an acceptance
// of t2 only. The message posted afterwards still uses t1, the first configured id, not the
// accepted one.
TEST_F(TemplateMessageTest, AnAcceptedSubscriptionIsStoredHidesTheButtonAndPostsTheFirstTemplate) {
    setenv("ZEM_TEMPLATE_MESSAGE_URL", (server.BaseUrl() + "/message/send").c_str(), 1);
    SimulatedRuntime& runtime = InstallRuntime();
    // The answers are used in this order, one per request. The last one has a delay of 3 frames,
    // which the Step(6) further down covers.
    runtime.Script("requestSubscribeMessage",
                   {ScriptedAnswer::Failure("requestSubscribeMessage:fail"),
                    ScriptedAnswer::Success(*HostValue::Parse(R"({"errMsg":"ok","t1":"reject","t2":"reject"})")),
                    ScriptedAnswer::Success(*HostValue::Parse(R"({"errMsg":"ok","t1":"reject","t2":"accept"})"), 3)});
    OpenMenu(Platform::TT);
    auto& object = Button("SubscribeBtn");
    auto& button = *object.GetComponent<engine::Button>();
    auto& subscribe = *object.GetComponent<SubscribeBtn>();

    Tap(button);  // the runtime fails the request
    // The flag goes up within the tap and comes down with the answer, even a failed one; otherwise
    // the button would ignore every later tap.
    EXPECT_TRUE(subscribe.isSubscribing);
    Step();
    EXPECT_FALSE(subscribe.isSubscribing);

    Tap(button);  // the player refuses both
    Step(3);
    EXPECT_FALSE(subscribe.isSubscribing);
    // A successful call is not yet a subscription: with "reject" for both ids, the button stays
    // for another try.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "接口调用成功，但用户拒绝了所有模板消息订阅"));
    EXPECT_TRUE(object.ActiveSelf());

    Tap(button);  // accepted, three frames later
    Tap(button);  // ignored while the request is pending
    // Four taps make three requests, because the last tap came while the third request was still
    // pending.
    EXPECT_EQ(runtime.CallCount("requestSubscribeMessage"), 3);
    EXPECT_EQ(runtime.Calls().back().args.Text(), R"({"tmplIds":["t1","t2"]})");
    Step(6);
    // The stored key does not depend on the POST: the next test gets the same 1 without a server
    // configured.
    EXPECT_EQ(Settings::GetInt("SubscribeString"), 1);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_TRUE(log.Contains("至少有一个模板消息订阅成功，标记为已订阅"));
    ASSERT_TRUE(StepUntil([&] { return log.Contains("模板消息发送成功: "); })) << log.Dump();
    // Must stop the test when the count is wrong, since the lines below index the first element.
    ASSERT_EQ(Posts().size(), 1u);
    EXPECT_EQ(Posts()[0].method, "POST");
    EXPECT_EQ(Posts()[0].path, "/message/send");
    EXPECT_EQ(Posts()[0].body, R"({"template_id":"t1"})");
    EXPECT_EQ(Posts()[0].headers.at("Content-Type"), "application/json");
    EXPECT_TRUE(log.Contains(R"(模板消息发送成功: {"errcode":0})"));
}

// Covers both ways a message can fail to go out: an empty URL gives a warning and no request, and
// a refused connection ends in an error line.
TEST_F(TemplateMessageTest, WithoutAServerNothingIsSentAndAFailedPostIsLogged) {
    OpenMenu(Platform::Wx);
    auto& subscribe = *Button("SubscribeBtn").GetComponent<SubscribeBtn>();
    subscribe.SendSubscribeTemplateMessage("t1", "", "", {});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "服务器URL为空，无法发送模板消息。请配置服务器API地址。"));
    subscribe.HandleSubscribeResult(true);  // no template-message server configured either
    Step(2);
    EXPECT_EQ(Settings::GetInt("SubscribeString"), 1);

    const std::string refused = "http://127.0.0.1:" + std::to_string(testing_support::LocalHttpServer::ClosedPort());
    subscribe.SendSubscribeTemplateMessage("t1", refused, "pages/a", {{"k", "v"}});
    // The request body is logged when the send starts, so this needs no waiting.
    EXPECT_TRUE(log.Contains(R"(请求数据: {"template_id":"t1","page":"pages/a","data":{"k":{"value":"v"}}})"));
    ASSERT_TRUE(StepUntil([&] { return log.Contains(engine::LogLevel::Error, "发送模板消息失败: "); }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "响应: "));
    // The fixture's server was running all along, so the empty list shows that nothing was sent to
    // it by default.
    EXPECT_TRUE(Posts().empty());
}

// A lookup gives nullopt for a missing result, an absent property and a value that is not an
// object. For AcceptsAny only the string "accept" under one of the given ids counts; "ban", "ok"
// and the boolean true do not.
TEST_F(MiniGameFeaturesTest, HostResultsAreReadByPropertyName) {
    auto result = HostValue::Parse(R"({"t1":"accept","t2":"ban","errMsg":"ok"})");
    EXPECT_EQ(SubscribeBtn::GetDynamicPropertyValue(std::nullopt, "t1"), std::nullopt);
    EXPECT_EQ(SubscribeBtn::GetDynamicPropertyValue(result, "t1")->AsString(), "accept");
    EXPECT_EQ(SubscribeBtn::GetDynamicPropertyValue(result, "t3"), std::nullopt);
    EXPECT_EQ(SubscribeBtn::GetDynamicPropertyValue(HostValue::String("t1"), "t1"), std::nullopt);
    // The first id is banned and the second accepted, so the search has to go on past a refusal.
    EXPECT_TRUE(SubscribeBtn::AcceptsAny(*result, {"t2", "t1"}));
    EXPECT_FALSE(SubscribeBtn::AcceptsAny(*result, {"t2", "t3", "errMsg"}));
    EXPECT_FALSE(SubscribeBtn::AcceptsAny(*HostValue::Parse(R"({"t1":true})"), {"t1"}));
}

// The confirm button has two roles, chosen by sideIn: while it is false a tap gives no reward and
// leaves the window open, and once it is true a tap raises the reward and closes the window.
TEST_F(MiniGameFeaturesTest, TheSidebarWindowOpensOnceAndRewardsOnlyAfterASidebarEntry) {
    SimulatedRuntime& runtime = InstallRuntime();
    runtime.Script("checkScene", {ScriptedAnswer::Success(*HostValue::Parse(R"({"isExist":false})"))});
    int rewards = 0;
    TTSliderWnd::TTSliderReward.Add([&] { ++rewards; });
    OpenMenu(Platform::TT);
    Tap(*Button("TTSliderBtn").GetComponent<engine::Button>());
    Step();
    TTSliderWnd* wnd = TTSliderWnd::Instance();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->Owner().ActiveInHierarchy());
    EXPECT_EQ(wnd->appName->Text(), "测试游戏");
    EXPECT_EQ(wnd->appName1->Text(), "测试游戏");
    EXPECT_EQ(wnd->confirmBtnText->Text(), "进入侧边栏");

    Tap(*wnd->confirmBtn);
    EXPECT_EQ(rewards, 0) << "not entered from the sidebar";
    EXPECT_TRUE(wnd->Owner().ActiveSelf());
    wnd->NavigateToScene();
    EXPECT_EQ(runtime.Calls().back().args.Text(), R"({"scene":"sidebar"})");

    // Set by hand, as no host event reports a sidebar entry in this test.
    wnd->sideIn = true;
    Tap(*wnd->confirmBtn);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(wnd->Owner().ActiveSelf());
    EXPECT_FALSE(wnd->guiderPanel->ActiveSelf());
    Step();  // the button's CheckScene asked the runtime, which has no sidebar entry
    EXPECT_EQ(runtime.CallCount("checkScene"), 1);
    // The scripted isExist of false hides the button, although it was visible when the menu
    // opened.
    EXPECT_FALSE(Button("TTSliderBtn").ActiveSelf());

    // One window for the process, across scene loads.
    engine->LoadSceneNow(1);
    EXPECT_EQ(TTSliderWnd::Instance(), wnd);
    // The search skips inactive objects, so 0 together with the unchanged instance means that the
    // window still exists but is hidden.
    EXPECT_EQ(engine::FindObjectsOfType<TTSliderWnd>().size(), 0u) << "hidden";
}

// The tap on the button opens the window and fills its texts. Confirming in the window then
// reports back to the button's callback, which hides the button and shows the toast.
TEST_F(MiniGameFeaturesTest, TheFeedWindowIsFilledByItsButtonAndItsCallbackHidesTheButton) {
    OpenMenu(Platform::Blibli);
    auto& object = Button("FeedSubBtn");
    Tap(*object.GetComponent<engine::Button>());
    Step();
    FeedSubWnd* wnd = FeedSubWnd::Instance();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->Owner().ActiveInHierarchy());
    EXPECT_EQ(wnd->descText->Text(), "在首页推荐频道中展示游戏,可直接继续游戏!");
    EXPECT_EQ(wnd->subText->Text(), "游戏订阅");
    EXPECT_EQ(wnd->appName->Text(), "测试游戏");
    EXPECT_EQ(wnd->confirmBtnText->Text(), "去订阅");
    Tap(*wnd->confirmBtn);
    EXPECT_TRUE(wnd->Owner().ActiveSelf()) << "not entered from the feed";

    // A result of 0 is not a success: the button stays and no toast appears.
    object.GetComponent<ZEM::FeedSubBtn>()->CheckCallBack(0);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(Toasts().empty());

    // The flag is static, so it can be set without the window. RefreshUI then switches the label
    // from 去订阅 to 领取奖励, and the same confirm tap now closes the window.
    FeedSubWnd::sideIn = true;
    wnd->RefreshUI();
    EXPECT_EQ(wnd->confirmBtnText->Text(), "领取奖励");
    Tap(*wnd->confirmBtn);
    EXPECT_FALSE(wnd->Owner().ActiveSelf());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_EQ(Toasts(), std::vector<std::string>{"游戏订阅成功, 奖励发放"});
    EXPECT_EQ(Settings::GetInt("FeedSubKey"), 0) << "the flag is the platform integration's to set";
}

TEST_F(MiniGameFeaturesTest, MissingWindowTemplatesAreLoggedAndTheShortcutAsksTheRuntime) {
    // Only the UI kit is registered again, so the two window templates are unknown. Instance()
    // then returns null and logs the path it could not load.
    engine::Resources::ClearRegistrations();
    content::RegisterUiContent();
    EXPECT_EQ(TTSliderWnd::Instance(), nullptr);
    EXPECT_EQ(FeedSubWnd::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/Wnd/TTSliderWnd"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UI/Wnd/FeedSubWnd"));

    SimulatedRuntime& runtime = InstallRuntime();
    OpenMenu(Platform::TT);
    auto* shortcut = Button("AddShortcutBtn").GetComponent<ZEM::AddShortcutBtn>();
    EXPECT_FALSE(shortcut->Owner().ActiveSelf()) << "never visible";
    // Called directly, because an inactive button cannot be tapped. No answer is scripted either,
    // so the success comes from the runtime's own default reply.
    shortcut->AddShortcut();
    Step();
    EXPECT_EQ(runtime.CallCount("addShortcut"), 1);
    EXPECT_TRUE(log.Contains("AddShortcutBtn addShortcut succeeded: {\"errMsg\":\"addShortcut:ok\"}"));
}

}  // namespace
}  // namespace platform_test
