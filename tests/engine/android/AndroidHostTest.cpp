// The host interface: messages from host to game between frames, and the simulated host,
// which records what it is sent and answers by an injected rule, delayed by frames.
#include <gtest/gtest.h>

#include "engine/android/SimulatedHost.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::android;

namespace {

// Drives the simulated Android host frame by frame and checks what reaches a game component and
// when. The fixture puts a Receiver on an object called "Listener" and gives a SimulatedHost a
// ScriptRule whose replies are addressed to that object and its "Hear" method. Replies carry a
// delay in frames, and Receiver stores each text with the frame count at delivery, so the
// expectations pin both order and timing. Tests that exchange messages through the host install it
// before the first Step, because the fixture only builds it.
class Receiver : public Component {
public:
    template <class Table>
    static void DescribeMethods(Table& t) {
        // The replies name their target method by text, so this string has to match the "Hear"
        // used in them.
        t.Add("Hear", &Receiver::Hear);
    }
    void Hear(std::string s) { got.push_back({s, Time::FrameCount()}); }
    std::vector<std::pair<std::string, int64_t>> got;
};

/// Answers every message with "answer <id>" after the message's own id of frames when the id
/// is below 10, leaves the others unanswered, and says "tick <frame>" after frames 3 and 5.
class ScriptRule final : public HostAnswerRule {
public:
    std::string Info() override { return "info of the test host"; }
    std::vector<HostReply> Answer(int iMsgId, const std::optional<std::string>& strJson) override {
        // Stored before the early return, so that messages left unanswered are recorded too.
        payloads.push_back(strJson);
        if (iMsgId >= 10) return {};
        // The id serves as the delay as well: message 2 is answered two frames later than message
        // 0 sent at the same moment.
        return {{"Listener", "Hear", "answer " + std::to_string(iMsgId), iMsgId}};
    }
    std::vector<HostReply> AfterFrame(int64_t frame) override {
        if (frame != 3 && frame != 5) return {};
        return {{"Listener", "Hear", "tick " + std::to_string(frame), 0}};
    }
    std::vector<std::optional<std::string>> payloads;
};

class AndroidHostTest : public testing_support::EngineFixture {
protected:
    AndroidHostTest() {
        engine->AddModule<AndroidHostModule>();
        // The scene object owns the component; the fixture keeps a plain pointer for reading what
        // arrived.
        receiver = &SceneObject::Create("Listener").AddComponent<Receiver>();
        // The fixture keeps its own share of the rule to read the payloads the host passed to it.
        rule = std::make_shared<ScriptRule>();
        host = std::make_shared<SimulatedHost>(rule);
    }
    Receiver* receiver;
    std::shared_ptr<ScriptRule> rule;
    std::shared_ptr<SimulatedHost> host;
};

}  // namespace

TEST_F(AndroidHostTest, NoHostOnTheDesktop) {
    EXPECT_EQ(AndroidHost::CurrentActivity(), nullptr);
    EXPECT_FALSE(Application::IsAndroid());
    AndroidHost::Install(host);
    EXPECT_TRUE(Application::IsAndroid());
    EXPECT_EQ(AndroidHost::CurrentActivity(), host.get());
    // Installing null takes the host away again, and IsAndroid follows that at run time.
    AndroidHost::Install(nullptr);
    EXPECT_FALSE(Application::IsAndroid());
}

TEST_F(AndroidHostTest, RecordsMessagesAndDeliversTheRulesRepliesBetweenFramesAfterTheirDelay) {
    AndroidHost::Install(host);
    EXPECT_EQ(host->getInfo(), "info of the test host");
    Step();  // frame 1
    host->SendUnityMessageToPlatform(2, std::string("Platform Login"));
    host->SendUnityMessageToPlatform(0, std::nullopt);
    // An empty string is still a payload: the last expectation keeps it apart from the nullopt of
    // message 0.
    host->SendUnityMessageToPlatform(12, std::string(""));  // left unanswered
    EXPECT_TRUE(receiver->got.empty()) << "never inside the call";
    Step();  // frame 2: the reply without delay
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0], (std::pair<std::string, int64_t>{"answer 0", 2}));
    Step(2);  // frames 3 and 4: the unasked tick after frame 3, the reply two frames after frame 2
    ASSERT_EQ(receiver->got.size(), 3u);
    EXPECT_EQ(receiver->got[1], (std::pair<std::string, int64_t>{"tick 3", 3}));
    EXPECT_EQ(receiver->got[2], (std::pair<std::string, int64_t>{"answer 2", 4}));
    Step();
    EXPECT_EQ(receiver->got.back(), (std::pair<std::string, int64_t>{"tick 5", 5}));
    EXPECT_EQ(host->FramesSeen(), 5);

    EXPECT_EQ(host->ReceivedIds(), (std::vector<int>{2, 0, 12}));
    EXPECT_EQ(host->Received()[0].payload, "Platform Login");
    EXPECT_EQ(host->Received()[1].payload, std::nullopt);
    EXPECT_EQ(rule->payloads, (std::vector<std::optional<std::string>>{"Platform Login", std::nullopt, ""}));
}

TEST_F(AndroidHostTest, ASendWithoutARequestArrivesAtTheEndOfTheFrame) {
    AndroidHost::Install(host);
    host->Send({"Listener", "Hear", "unasked", 0});
    // Both are sent before frame 1, so a delay of 0 arrives in frame 1 and a delay of 1 in frame
    // 2.
    host->Send({"Listener", "Hear", "late", 1});
    Step();
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_EQ(receiver->got[0], (std::pair<std::string, int64_t>{"unasked", 1}));
    Step();
    EXPECT_EQ(receiver->got.back(), (std::pair<std::string, int64_t>{"late", 2}));
}

TEST_F(AndroidHostTest, MessageForAMissingObjectIsLoggedAndDropped) {
    // No host is installed here: the queue towards the game works without one, and the
    // undeliverable message leaves it instead of being tried again.
    AndroidHost::SendToGame("Nobody", "Hear", "x");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nobody.Hear dropped"));
    EXPECT_EQ(AndroidHost::PendingCount(), 0u);
}

TEST_F(AndroidHostTest, WithoutARuleTheHostOnlyRecords) {
    auto silent = std::make_shared<SimulatedHost>();
    AndroidHost::Install(silent);
    EXPECT_EQ(silent->getInfo(), "");
    silent->SendUnityMessageToPlatform(1, std::nullopt);
    // Three frames reach the first one after which ScriptRule would have spoken unasked.
    Step(3);
    EXPECT_EQ(silent->ReceivedIds(), std::vector<int>{1});
    EXPECT_TRUE(receiver->got.empty());
}

TEST_F(AndroidHostTest, VibratorServiceRecordsDurations) {
    EXPECT_EQ(host->getSystemService("camera"), nullptr);
    host->getSystemService("vibrator")->vibrate(int64_t{40});
    // The pattern is recorded as its single durations, appended to the earlier 40; the repeat
    // argument leaves no entry.
    host->getSystemService("vibrator")->vibrate(std::vector<int64_t>{10, 20}, -1);
    EXPECT_EQ(host->Vibrations(), (std::vector<int64_t>{40, 10, 20}));
}
