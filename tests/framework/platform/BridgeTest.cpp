// The Android bridge: the start-up messages, what the host's answers and platform
// information do (bad ones included), the show requests, rewarded videos and vibration.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Device.h"
#include "engine/base/TextForm.h"
#include "framework/ads/PlatformMessage.h"
#include "framework/platform/Android2UnitySignalHandle.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platform_test {
namespace {

using engine::android::ReceivedMessage;
using SimulatedHost = ZEM::SimulatedBridgeHost;
using ZEM::PlatformMessage;
using namespace ZEM::AdFrame;

/// A file beside the tests, without the line end that closes its one line.
std::string ReadLine(const std::string& name) {
    // The stream is binary so that the bytes come back unaltered for an exact comparison. A file
    // that cannot be opened raises no error here: the result is an empty string, so a caller has
    // to check for that itself.
    std::ifstream in(std::string(ZEM_PLATFORM_TEST_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // Drops one line feed at most. Any other trailing character, a carriage return included, stays
    // and counts in the comparison.
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
}

/// Sends `text` to the receiver object as the host does and lets the frame deliver it.
class BridgeTest : public PlatformFixture {
protected:
    // The text goes out unaltered, so malformed JSON can be sent as well. StartAndroid must have
    // run first, because the message is addressed by object name and the receiver object comes
    // with the adapter.
    void FromHost(const std::string& text) {
        engine::android::AndroidHost::SendToGame(AndroidApkSdk::kReceiverName, "OnMessageFromPlatform2Unity", text);
        Step();
    }
};

// Compares the first message with a stored file as plain bytes, so member order, escaping and
// number format all count. The values set here cover the delicate cases: Chinese text, a line
// break and quotes inside a string, an emptied id, and lists with commas. A change to the
// parameter set's JSON form needs a matching change to message95.json.
TEST_F(BridgeTest, StartSendsTheParameterSetAsMessage95ByteForByte) {
    SimulatedHost& host = InstallHost("channel=3,company=某公司");
    StartAndroid(Platform::HuaweiApk, [](AdParam& p) {
        p.PackageName = "com.example.zem";
        p.Icon.path = "Icons/AppIcon";
        p.YSCompany = "某某网络科技有限公司";
        p.YSCompanyTextArea = "第一行\n第二行 \"引号\"";
        p.usingTextArea = true;
        p.startAllData.company = "著作权人：某某";
        p.startAllData.accession = "登记号：2024SR000000";
        p.startAllData.age = Age::Age_16;
        p.UsingAdviseImg = true;
        p.AdviseImg.path = "UI/Advise";
        p.BannerId = "";
        p.AdLimitPara.LimitLocationOpen = true;
        p.AdLimitPara.LimitLocationType = AdLocal::ManyRegions;
        p.AdLimitPara.limitStrategy.start = time_h_m(9, 30);
        p.AdLimitType = AdLimitType::VekSwitchSpecial1;
        p.JOV_PKG = "a.b,c.d";
        p.Changle = "1,2";
        p.PuryingAppID = "10086";
    });
    // Stops the test here, since front() on an empty list is undefined behaviour.
    ASSERT_FALSE(host.Received().empty());
    EXPECT_EQ(host.Received().front().id, 95);
    std::string expected = ReadLine("message95.json");
    // When the file is missing, the failure text prints the payload that was really sent. The
    // payload is optional, hence value_or.
    ASSERT_FALSE(expected.empty()) << "missing message95.json; got:\n" << host.Received().front().payload.value_or("");
    EXPECT_EQ(host.Received().front().payload, expected);

    // The host's platform information went to PlatformMessage, and the receiver exists once.
    EXPECT_EQ(PlatformMessage::mChannel, 3);
    // Channel and company were given to InstallHost in its configuration text; the server type
    // below was not, so that value is the simulated host's default.
    EXPECT_EQ(PlatformMessage::mCompany, "某公司");
    EXPECT_EQ(PlatformMessage::mServertype, "public_server");
    EXPECT_TRUE(log.Contains("Platform Init com.vanto.minigame.MessageMaster"));
    engine::SceneObject* receiver = engine::FindByName(AndroidApkSdk::kReceiverName);
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(receiver->Hidden());
    EXPECT_EQ(receiver->GetScene(), &engine->SurvivorScene());
    EXPECT_NE(receiver->GetComponent<Android2UnitySignalHandle>(), nullptr);

    // A second adapter finds the receiver there.
    auto& second = engine::SceneObject::Create("second").AddComponent<AndroidApkSdk>();
    // OnInit is called by hand with the parameter set already in use, so that the second adapter
    // goes through the same receiver set-up as the first.
    second.OnInit(*AdMgr::GetStaticAdParam());
    int receivers = 0;
    // Each comparison adds 0 or 1, so the sum is the number of active objects with the receiver's
    // name. Two of them would make delivery by name ambiguous.
    for (auto* o : engine::detail::ActiveObjectsByCreation()) receivers += o->Name() == AndroidApkSdk::kReceiverName;
    EXPECT_EQ(receivers, 1);
    EXPECT_EQ(second.m_CommonSDKHelper.Get(), receiver->GetComponent<Android2UnitySignalHandle>());
}

// Runs one start per case and checks the error line together with the channel left behind. The
// information is taken whole or not at all: a null mServertype beside a valid mChannel of 5 still
// leaves the channel at 0.
TEST_F(BridgeTest, PlatformInformationThatCannotBeReadChangesNothing) {
    struct Case {
        std::optional<std::string> info;  ///< nothing: no host at all
        const char* log;
        int channel;
    };
    // The numeric cases mark the limits of mChannel: 99999999999 does not fit 32 bits, 3.5 is no
    // integer and "3" is a string, and all three are refused. A negative integer such as -4 is
    // well formed and is kept.
    const Case cases[] = {
        {std::nullopt, "获取平台信息失败", 0},
        {"", "获取平台信息失败", 0},
        {"{not json", "解析平台信息失败: {not json", 0},
        {R"({"mChannel":"3"})", R"(解析平台信息失败: {"mChannel":"3"})", 0},
        {R"({"mChannel":99999999999})", "解析平台信息失败: ", 0},
        {R"({"mChannel":3.5})", "解析平台信息失败: ", 0},
        {R"([3])", "解析平台信息失败: [3]", 0},
        {R"({"mServertype":null,"mChannel":5})", "解析平台信息失败: ", 0},
        {R"({"mChannel":5,"extra":[1,{}]})", "", 5},  // unknown members are ignored
        {R"({"mChannel":-4})", "", -4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info.value_or("<no host>"));
        Restart();
        // Cleared after the restart, so that a line from an earlier case cannot satisfy the checks
        // below.
        log.Clear();
        // Must come before StartAndroid, which asks for the information. rawInfo replaces the text
        // the simulated host would otherwise build; with no value in the case, no host is
        // installed at all.
        if (c.info) InstallHost("").Config().rawInfo = *c.info;
        StartAndroid(Platform::VivoApk).Login();
        Step(4);
        // An empty C string has the terminator as its first character, so this tests whether an
        // error line is expected.
        if (*c.log) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << log.Dump();
        } else {
            // This fragment occurs in both error texts, the one for a failed fetch and the one for
            // a failed parse, so its absence rules out both.
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "平台信息")) << log.Dump();
        }
        EXPECT_EQ(PlatformMessage::mChannel, c.channel);
        // Only channels 1 to 6 count as a platform id. Channel 5 gives 5, while -4 stays in
        // mChannel but gives 0.
        EXPECT_EQ(PlatformMessage::GetPlatformId(), c.channel >= 1 && c.channel <= 6 ? c.channel : 0);
    }
}

// The handler is chosen by the message id modulo 100: 301 gives 1 for advertising initialisation,
// 105 gives 5 for video and 307 gives 7 for login. The hundreds are not compared with the host's
// channel, so 105 arrives although the channel is 3. The remainder keeps its sign, so -101 becomes
// event -1, and 2147483647 becomes 47.
TEST_F(BridgeTest, HostAnswersReachTheirHandlersAndBadOnesAreDropped) {
    InstallHost("channel=3");
    StartAndroid(Platform::HuaweiApk);
    std::vector<std::string> calls;
    // Builds a callback that notes its label and the code, for instance "video 0". The label is
    // captured as a pointer, which is fine for string literals; the list is captured by reference
    // and has to outlive the callbacks.
    auto record = [&calls](const char* what) {
        return [&calls, what](int code) { calls.push_back(what + engine::ToText(code)); };
    };
    // The callbacks are set directly, without a request, so that only the path from message to
    // handler is tested. The first three are single slots that an assignment replaces, while the
    // login callback takes added listeners.
    AndroidApkSdk::AdInitCallback = record("adinit ");
    AndroidApkSdk::GameCenterCallback = record("gamecenter ");
    AndroidApkSdk::AdVideoCallback = record("video ");
    AndroidApkSdk::LoginCallback.Add(record("login "));

    struct Case {
        std::string text;
        std::vector<std::string> calls;
        const char* log;  ///< an error line that must appear ("" for none)
    };
    // Parsing is strict about types, and one bad member drops the whole message, even when iMsgId
    // is a valid 301. The value 4294967297 is 2^32 + 1, which would become 1 if it were cut to 32
    // bits; 1e400 is beyond the range of a double. Null is accepted for a string member.
    const Case cases[] = {
        {R"({"iMsgId":301,"iPararm1":1})", {"adinit 1"}, ""},
        {R"({"iMsgId":105,"iPararm1":0})", {"video 0"}, ""},
        {R"({"iMsgId":302,"iPararm1":1,"strParam1":null,"strParam2":"x","unknown":{"a":[]}})", {"gamecenter 1"}, ""},
        {R"({"iMsgId":307,"iPararm1":-7})", {"login -7"}, ""},
        {R"({"iMsgId":1})", {"adinit 0"}, ""},  // absent members take their defaults
        {R"({"iMsgId":-2})", {}, "AndroidApkSdk No EventId:-2"},
        {R"({"iMsgId":-101,"iPararm1":1})", {}, "AndroidApkSdk No EventId:-1"},
        {R"({"iMsgId":2147483647,"iPararm1":1})", {}, "AndroidApkSdk No EventId:47"},
        {R"({})", {}, "AndroidApkSdk No EventId:0"},
        {"not json", {}, "Failed to parse JSON: not json"},
        {"", {}, "Failed to parse JSON: "},
        {"null", {}, "Failed to parse JSON: null"},
        {R"([301,1])", {}, "Failed to parse JSON: [301,1]"},
        {R"({"iMsgId":"301","iPararm1":1})", {}, "Failed to parse JSON: "},
        {R"({"iMsgId":301,"iPararm1":true})", {}, "Failed to parse JSON: "},
        {R"({"iMsgId":301.0,"iPararm1":1})", {}, "Failed to parse JSON: "},
        {R"({"iMsgId":4294967297,"iPararm1":1})", {}, "Failed to parse JSON: "},
        {R"({"iMsgId":301,"iPararm1":1e400})", {}, "Failed to parse JSON: "},
        {R"({"iMsgId":301,"strParam1":7})", {}, "Failed to parse JSON: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All cases share one host and adapter with no restart between them, so the record and the
        // log are emptied by hand.
        calls.clear();
        log.Clear();
        FromHost(c.text);
        // Comparing the whole list also shows that no other handler ran and that none ran twice.
        EXPECT_EQ(calls, c.calls);
        if (*c.log) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.log)) << log.Dump();
        } else {
            EXPECT_TRUE(log.Contains("OnMessageFromPlatform2Unity received msgId: " + c.text)) << log.Dump();
        }
    }

    // An answer that no request is waiting for is dropped with a warning.
    AndroidApkSdk::AdInitCallback = nullptr;
    FromHost(R"({"iMsgId":301,"iPararm1":1})");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "without a pending request")) << log.Dump();
}

TEST_F(BridgeTest, ShowRequestsGoOutWithTheirUnitIdsUnlessTheIdIsEmpty) {
    struct Case {
        const char* what;
        std::function<void(AdParam&)> empty;  ///< empties the unit id (nothing: keeps it)
        std::function<void()> request;
        std::optional<ReceivedMessage> sent;
        const char* warning;
        // The default lets cases that are not about rewards leave this member out.
        int rewards = -1;  ///< rewards the callback must have been paid (-1: not a reward case)
    };
    // Looks the adapter up at the time of the call. The table is built before any adapter exists,
    // and each case starts a new one, so a stored pointer would be wrong.
    auto mgr = [] { return AdMgr::CurSdk.Get(); };
    int granted = 0;  // rewards paid to the callback the reward cases pass
    auto reward = [&] { mgr()->Reward([&] { ++granted; }); };
    // Where the id is kept, the expected payload is the name of its own field, so a request that
    // reads the wrong field is noticed. Interstitial and native requests both go out as message 4
    // on this channel and differ in the payload alone.
    const Case cases[] = {
        {"splash", {}, [&] { mgr()->ShowSplashAd(); }, ReceivedMessage{6, "SplashId"}, ""},
        {"splash, empty", [](AdParam& p) { p.SplashId = ""; }, [&] { mgr()->ShowSplashAd(); }, std::nullopt,
         "SplashId is empty"},
        {"banner", {}, [&] { mgr()->ShowBannerAd(); }, ReceivedMessage{3, "BannerId"}, ""},
        {"banner, empty", [](AdParam& p) { p.BannerId = ""; }, [&] { mgr()->ShowBannerAd(); }, std::nullopt,
         "BannerId is empty"},
        {"interstitial", {}, [&] { mgr()->ShowInsertAd(); }, ReceivedMessage{4, "InsertId"}, ""},
        {"interstitial, empty", [](AdParam& p) { p.InsertId = ""; }, [&] { mgr()->ShowInsertAd(); }, std::nullopt,
         "InsertId is empty"},
        {"reward", {}, reward, ReceivedMessage{5, "RewardVideoId"}, "", 1},
        {"reward, empty", [](AdParam& p) { p.RewardVideoId = ""; }, reward, std::nullopt, "RewardVideoId is empty",
         0},
        {"native result",
         {},
         [&] { mgr()->ShowNativeAd(NativeType::Result); },
         ReceivedMessage{4, "ResultNativeId"},
         ""},
        {"native, empty (sent anyway)", [](AdParam& p) { p.PauseNativeId = ""; },
         [&] { mgr()->ShowNativeAd(NativeType::Pause); }, ReceivedMessage{4, ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SimulatedHost& host = InstallHost("channel=1");
        StartAndroid(Platform::OppoApk, c.empty);
        // Messages sent during the start, such as the parameter set, lie before this index and are
        // left out of the comparison.
        size_t before = host.Received().size();
        granted = 0;
        c.request();
        // Copied before the frames run, so that a message sent in reaction to an answer cannot be
        // mistaken for part of the request.
        std::vector<ReceivedMessage> sent(host.Received().begin() + static_cast<long>(before), host.Received().end());
        Step(3);  // answers, if any, arrive between frames
        if (c.rewards >= 0) {
            EXPECT_EQ(granted, c.rewards);
        }
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].id, c.sent->id);
            // Compares optionals: the native case without an id expects an empty string that is
            // present, which differs from no payload.
            EXPECT_EQ(sent[0].payload, c.sent->payload);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning)) << log.Dump();
        }
    }
}

// The platform stays VivoApk throughout, which shows that the host's channel decides the id: 10 on
// channel 2, and 4 on the others tried, including 0 and 7 outside the store range. The Loop type
// has the payload of OtherNativeId.
TEST_F(BridgeTest, NativeRequestIdFollowsTheChannel) {
    for (auto [channel, id] : {std::pair{0, 4}, {1, 4}, {2, 10}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}) {
        SCOPED_TRACE(channel);
        Restart();
        SimulatedHost& host = InstallHost("channel=" + std::to_string(channel));
        StartAndroid(Platform::VivoApk).ShowNativeAd(NativeType::Loop);
        EXPECT_EQ(host.Received().back().id, id);
        EXPECT_EQ(host.Received().back().payload, std::optional<std::string>("OtherNativeId"));
    }
}

// Follows the pending reward through refusal, payment, a repeated answer and replacement. Payment
// uses up the pending callback, so a second code 1 for the same video finds nothing to pay.
TEST_F(BridgeTest, RewardIsGrantedOnlyForCodeOneAndOncePerVideo) {
    SimulatedHost& host = InstallHost("channel=2,video=0");
    AndroidApkSdk& sdk = StartAndroid(Platform::VivoApk);
    int rewards = 0;
    sdk.Reward([&] { ++rewards; });
    Step(2);
    EXPECT_EQ(rewards, 0) << "code 0 grants nothing";
    EXPECT_TRUE(log.Contains("video play  =>RewardVideoId"));

    // The key is the event number, 5 for the rewarded video. The change applies to the next
    // request, as the first has been answered by now.
    host.Config().resultByEvent[5] = 1;
    sdk.Reward([&] { ++rewards; });
    Step(2);
    EXPECT_EQ(rewards, 1);
    // Injects an answer without a request, in the same form the host uses for a real one.
    host.Answer(R"({"iMsgId":5,"iPararm1":1})");  // the host repeats itself
    Step();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already paid"));

    // A code that is neither 0 nor 1 must not pay either; the total therefore stays at 1 to the
    // end.
    host.Config().resultByEvent[5] = 7;
    sdk.Reward([&] { ++rewards; });
    sdk.Reward(nullptr);  // a later request replaces the pending one; no callback to call
    host.Answer(R"({"iMsgId":5,"iPararm1":1})");
    Step(3);
    EXPECT_EQ(rewards, 1);
}

TEST_F(BridgeTest, VibrationGoesToTheHostsVibratorOrTheDevice) {
    std::vector<int64_t> device;
    // Records what would reach the device's own vibrator, so the test can tell the two routes
    // apart.
    engine::Device::SetVibrateHook([&](int64_t ms) { device.push_back(ms); });
    SimulatedHost& host = InstallHost("channel=1");
    AndroidApkSdk& sdk = StartAndroid(Platform::OppoApk);
    sdk.Vibrate(40);
    AndroidApkSdk::VibratePattern({10, 20, 30}, 1);
    // The pattern has one entry, so index 1 lies just past its end. Nothing of it reaches the
    // host, which is why the list below ends with 30.
    AndroidApkSdk::VibratePattern({10}, 1);  // a repeat index past the pattern is refused
    EXPECT_EQ(host.Vibrations(), (std::vector<int64_t>{40, 10, 20, 30}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "VibratePattern: repeat index 1"));
    EXPECT_TRUE(device.empty());

    engine::android::AndroidHost::Install(nullptr);  // the host went away
    // Without a host the call logs an error and still vibrates through the device, so the player
    // loses nothing.
    sdk.Vibrate(25);
    EXPECT_EQ(device, std::vector<int64_t>{25});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Vibrate: currentActivity is null"));
    AndroidApkSdk::SendUnityMessageToPlatform(3, std::string("x"));  // dropped, no host
}

}  // namespace
}  // namespace platform_test
