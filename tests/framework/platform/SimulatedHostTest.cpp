// This game's rule for the simulated Android host: what it reports and answers, its
// scenarios (failing first answers, repeated, late and missing answers, unasked messages),
// and how they are written on the command line and in a scenario file.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "framework/platform/AndroidBridgeProtocol.h"
#include "framework/platform/BridgeAnswerRule.h"
#include "tests/support/StandardEngineFixture.h"

namespace {

using engine::android::AndroidHost;
using engine::android::AndroidHostModule;
using ZEM::SimulatedBridgeHost;
using ZEM::SimulatedHostConfig;
using Protocol = ZEM::AdFrame::AndroidBridgeProtocol;

/// Stands where the game's receiver stands and records what arrives, with the frame.
class Receiver : public engine::Component {
public:
    template <class Table>
    static void DescribeMethods(Table& t) {
        // Registered under the protocol's method name, because the host's messages find their
        // target by object name and method name.
        t.Add(Protocol::kReceiverMethod, &Receiver::Take);
    }
    void Take(std::string s) { got.push_back({s, engine::Time::FrameCount()}); }
    std::vector<std::pair<std::string, int64_t>> got;
};

std::string ScenarioFile(const char* name) { return std::string(ZEM_PLATFORM_TEST_DIR) + "/scenarios/" + name; }

SimulatedHostConfig Parsed(const std::string& text) {
    SimulatedHostConfig c;
    std::string error;
    // A text that does not parse marks the test as failed but does not stop it; the caller still
    // gets the config as far as it was filled.
    EXPECT_TRUE(SimulatedHostConfig::Parse(text, c, &error)) << error;
    return c;
}

class SimulatedHostTest : public testing_support::StandardEngineFixture {
protected:
    SimulatedHostTest() {
        receiver = &engine::SceneObject::Create(Protocol::kReceiverName).AddComponent<Receiver>();
    }
    SimulatedBridgeHost& Install(SimulatedHostConfig config) {
        auto host = std::make_shared<SimulatedBridgeHost>(std::move(config));
        // The local pointer ends with this function, so the returned reference relies on
        // AndroidHost keeping its share of the host.
        AndroidHost::Install(host);
        return *host;
    }
    /// The texts received so far, without their frames.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& [text, frame] : receiver->got) texts.push_back(text);
        return texts;
    }
    Receiver* receiver;
};

TEST_F(SimulatedHostTest, AnswersArriveBetweenFramesWithTheConfiguredCodeAndDelay) {
    SimulatedHostConfig config;
    config.channel = 3;
    config.resultByEvent[7] = 0;
    config.answerDelayFrames = 2;
    SimulatedBridgeHost& host = Install(config);
    Step();  // frame 1
    // Message ids here are the channel times 100 plus the event: channel 3 and event 7 give 307,
    // which is why the code set for event 7 applies to it.
    host.SendUnityMessageToPlatform(307, std::string("Platform Login"));
    host.SendUnityMessageToPlatform(3, std::string("BannerId"));  // one-way
    EXPECT_TRUE(receiver->got.empty()) << "never inside the call";
    // Sent after frame 1, an answer without delay would come at the end of frame 2. Two frames of
    // delay move it to frame 4, so frames 2 and 3 must bring nothing.
    Step(2);
    EXPECT_TRUE(receiver->got.empty());
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].first, R"({"iMsgId":307,"iPararm1":0})");
    // One-way messages are recorded in order like the others, although no answer follows them.
    EXPECT_EQ(host.ReceivedIds(), (std::vector<int>{307, 3}));
    EXPECT_EQ(host.Received()[0].payload, "Platform Login");
    EXPECT_EQ(host.getInfo(), R"({"mServertype":"public_server","mChannel":3,"mCompany":"","mQQ":""})");
}

TEST_F(SimulatedHostTest, ImmediateAnswerIsDeliveredAtTheEndOfTheSameFrame) {
    SimulatedBridgeHost& host = Install({});
    host.SendUnityMessageToPlatform(1, std::nullopt);
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0].second, 1);
    // An empty config has no code for the event, so the answer carries the default 1; with channel
    // 0 the id is the bare event number.
    EXPECT_EQ(receiver->got[0].first, R"({"iMsgId":1,"iPararm1":1})");
}

TEST_F(SimulatedHostTest, ScenariosFailFirstRepeatDelayOmitAndSendUnasked) {
    // Each key drives one expectation below: the first two logins fail, a video request is
    // answered twice, the advertising initialisation is not answered, the game-centre answer waits
    // three frames, and a login success comes unasked at frame 2.
    SimulatedBridgeHost& host =
        Install(Parsed("channel=3,login.failfirst=2,video.times=2,adinit.times=0,gamecenter.delay=3,send=login:1@2"));
    host.SendUnityMessageToPlatform(307, std::nullopt);
    host.SendUnityMessageToPlatform(301, std::nullopt);  // never answered
    host.SendUnityMessageToPlatform(5, std::string("RewardVideoId"));
    host.SendUnityMessageToPlatform(302, std::nullopt);  // three frames late
    Step();                                              // frame 1
    // Answers due in the same frame keep the order of their requests: the failed login first, then
    // the video answer and its repeat.
    EXPECT_EQ(Texts(), (std::vector<std::string>{R"({"iMsgId":307,"iPararm1":0})", R"({"iMsgId":5,"iPararm1":1})",
                                                 R"({"iMsgId":5,"iPararm1":1})"}));
    receiver->got.clear();
    host.SendUnityMessageToPlatform(307, std::nullopt);
    Step();  // frame 2: the second login fails too, and the unasked success follows
    EXPECT_EQ(Texts(), (std::vector<std::string>{R"({"iMsgId":307,"iPararm1":0})", R"({"iMsgId":307,"iPararm1":1})"}));
    receiver->got.clear();
    host.SendUnityMessageToPlatform(307, std::nullopt);
    Step(2);  // frames 3 and 4: the third login succeeds; the game-centre answer arrives at 4
    ASSERT_EQ(receiver->got.size(), 2u);
    EXPECT_EQ(receiver->got[0], (std::pair<std::string, int64_t>{R"({"iMsgId":307,"iPararm1":1})", 3}));
    EXPECT_EQ(receiver->got[1], (std::pair<std::string, int64_t>{R"({"iMsgId":302,"iPararm1":1})", 4}));
    Step(10);
    EXPECT_EQ(receiver->got.size(), 2u) << "the advertising initialisation is never answered";
    // Four login messages arrived, but the one at frame 2 was unasked, so the bridge counts three
    // requests.
    EXPECT_EQ(host.Bridge().Requests(Protocol::EVENT_LOGIN), 3);
}

TEST_F(SimulatedHostTest, TheScenarioFileAndTheCommandLineSayTheSame) {
    SimulatedHostConfig fromFile;
    std::string error;
    ASSERT_TRUE(SimulatedHostConfig::LoadFile(ScenarioFile("everything.json"), fromFile, &error)) << error;
    SimulatedHostConfig fromText = Parsed(
        "channel=5,server=dev_server,company=某公司,qq=10001,result=1,delay=1,adinit=1,adinit.times=1,video.times=0,"
        "login=1,login.failfirst=1,login.times=2,login.delay=0,send=login:0@2");
    // The "send" key of the text form takes only an event with a code and a frame. The raw text
    // message of the file is therefore added by hand, after the parsed one, so that both lists
    // have the same order.
    fromText.unsolicited.push_back({2, 0, 1, std::string(R"({"iMsgId":-2})")});
    for (SimulatedHostConfig* c : {&fromFile, &fromText}) {
        EXPECT_EQ(c->channel, 5);
        EXPECT_EQ(c->serverType, "dev_server");
        EXPECT_EQ(c->company, "某公司");
        EXPECT_EQ(c->qq, "10001");
        EXPECT_EQ(c->answerDelayFrames, 1);
        // The maps are keyed by event number: 1 for "adinit", 5 for "video", 7 for "login". An
        // explicit zero is an entry of its own, as with video.times=0 and login.delay=0, while the
        // general delay of 1 stays outside the maps.
        EXPECT_EQ(c->resultByEvent, (std::map<int, int>{{1, 1}, {7, 1}}));
        EXPECT_EQ(c->timesByEvent, (std::map<int, int>{{1, 1}, {5, 0}, {7, 2}}));
        EXPECT_EQ(c->failFirstByEvent, (std::map<int, int>{{7, 1}}));
        EXPECT_EQ(c->delayByEvent, (std::map<int, int>{{7, 0}}));
        ASSERT_EQ(c->unsolicited.size(), 2u);
        EXPECT_EQ(c->unsolicited[0].event, 7);
        EXPECT_EQ(c->unsolicited[0].result, 0);
        EXPECT_EQ(c->unsolicited[1].text, std::optional<std::string>(R"({"iMsgId":-2})"));
    }

    // "scenario=" reads the file at its place; the keys after it override it.
    SimulatedHostConfig both =
        Parsed("channel=1,scenario=" + ScenarioFile("login_fails_twice.json") + ",login.failfirst=1");
    // The order works both ways: channel=1 stands before the scenario, so the 3 from the file
    // replaces it.
    EXPECT_EQ(both.channel, 3);
    EXPECT_EQ(both.failFirstByEvent.at(7), 1);
}

TEST_F(SimulatedHostTest, UnsolicitedTextAndWhatTheHostReports) {
    SimulatedHostConfig config;
    ASSERT_TRUE(SimulatedHostConfig::ReadJson(
        R"({"channel":2,"info":"{broken","send":[{"afterFrame":1,"text":"not json"},{"afterFrame":2,"event":"video"}]})",
        config, nullptr));
    SimulatedBridgeHost& host = Install(config);
    // A given "info" is returned word for word in place of the report built from the channel and
    // the other fields, so a test can hand the game text that is not valid JSON.
    EXPECT_EQ(host.getInfo(), "{broken");
    Step(2);
    // The video entry names no code and gets 1; its id is 2 * 100 + 5 = 205. The raw text goes out
    // unchanged, without being wrapped in a message.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"not json", R"({"iMsgId":205,"iPararm1":1})"}));
    host.Answer("by hand");
    Step();
    EXPECT_EQ(Texts().back(), "by hand");
}

TEST(SimulatedHostConfigTest, CommandLineFormAndItsErrors) {
    SimulatedHostConfig c;
    std::string error;
    ASSERT_TRUE(SimulatedHostConfig::Parse("channel=3,login=0,delay=5,server=dev_server", c, &error)) << error;
    EXPECT_EQ(c.channel, 3);
    EXPECT_EQ(c.resultByEvent.at(7), 0);
    EXPECT_EQ(c.answerDelayFrames, 5);
    EXPECT_EQ(c.serverType, "dev_server");
    // Several rows sit just past a limit: 11 repeats where 10 are allowed, frame 0 where counting
    // starts at 1, and a delay of -1. "banner" is refused because it is no event that "send"
    // knows.
    const std::pair<const char*, const char*> bad[] = {
        {"colour=3", "unknown key 'colour'"},
        {"channel=x", "'channel' needs a whole number"},
        {"delay=-1", "'delay' must be 0 or more"},
        {"channel", "expected key=value"},
        {"login.color=1", "unknown key 'login.color'"},
        {"login.times=11", "'login.times' must be 0 to 10"},
        {"video.failfirst=-1", "must be 0 or more"},
        {"send=login:1", "'send' needs EVENT:CODE@FRAME"},
        {"send=banner:1@3", "'send' needs EVENT:CODE@FRAME"},
        {"send=login:1@0", "'send' needs EVENT:CODE@FRAME"},
        {"scenario=/no/such/file.json", "scenario /no/such/file.json: cannot be read"},
    };
    for (auto [text, why] : bad) {
        SCOPED_TRACE(text);
        SimulatedHostConfig d;
        EXPECT_FALSE(SimulatedHostConfig::Parse(text, d, &error));
        // Only a fragment has to match, so the wording around it may change as long as the
        // offending key and the reason stay.
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(SimulatedHostConfigTest, ScenarioFileErrorsNameTheMember) {
    // Errors give the full path to the member, such as events.login.times or send[0].afterFrame.
    // Spelling counts: the "failfirst" of the command line is an unknown member here. A "send"
    // entry needs exactly one of "event" and "text", so the rows with neither and with both fail.
    const std::pair<const char*, const char*> bad[] = {
        {"[1]", "a scenario is a JSON object"},
        {"{\"channel\":", "not JSON"},
        {R"({"chanel":3})", "unknown member 'chanel'"},
        {R"({"channel":"3"})", "'channel' should be a whole number"},
        {R"({"delay":-1})", "'delay' should be a whole number from 0"},
        {R"({"events":{"banner":{}}})", "unknown event 'banner'"},
        {R"({"events":{"login":{"failfirst":2}}})", "unknown member 'events.login.failfirst'"},
        {R"({"events":{"login":{"times":11}}})", "'events.login.times' should be a whole number from 0 to 10"},
        {R"({"send":{}})", "'send' should be an array"},
        {R"({"send":[{"event":"login"}]})", "'send[0]' needs 'afterFrame'"},
        {R"({"send":[{"afterFrame":1}]})", "'send[0]' needs either 'event' or 'text'"},
        {R"({"send":[{"afterFrame":1,"event":"login","text":"x"}]})", "needs either 'event' or 'text'"},
        {R"({"send":[{"afterFrame":0,"text":"x"}]})", "'send[0].afterFrame' should be a whole number from 1"},
    };
    for (auto [json, why] : bad) {
        SCOPED_TRACE(json);
        SimulatedHostConfig c;
        std::string error;
        EXPECT_FALSE(SimulatedHostConfig::ReadJson(json, c, &error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

}  // namespace
