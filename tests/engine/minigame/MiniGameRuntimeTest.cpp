// The mini-game runtime host: call results and runtime messages arrive between frames (to a
// named object or a class-level receiver), and the simulated runtime answers each call as
// scripted.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/minigame/SimulatedRuntime.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using namespace engine::minigame;

namespace {

// Lives as long as the process, because class-level receivers have no object to store into; the
// fixture empties it before each test.
std::vector<std::string>& ClassHeard() {
    static std::vector<std::string> heard;
    return heard;
}

// No test registers these two: they are built at namespace scope and are already known by class
// and method name when a test runs.
const ClassReceiver kHeard{"TestTelemetry", "StaticHear", [](const std::string& s) { ClassHeard().push_back(s); }};
const ClassReceiver kThrows{"TestTelemetry", "Throws", [](const std::string&) { throw std::runtime_error("boom"); }};

// A receiver for messages sent to a named object. DescribeMethods ties the text "Hear" to the
// member function, so a message can find it by name.
class Listener : public Component {
public:
    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Hear", &Listener::Hear);
    }
    void Hear(std::string s) { got.push_back(s); }
    std::vector<std::string> got;
};

// One delivered result, with the number of the frame in which its handler ran.
struct Outcome {
    bool ok;
    std::string text;
    int64_t frame;
};

class MiniGameRuntimeTest : public testing_support::EngineFixture {
protected:
    MiniGameRuntimeTest() {
        engine->AddModule<MiniGameRuntimeModule>();
        runtime = std::make_shared<SimulatedRuntime>();
        // The runtime is shared: the host uses it for calls, while the fixture keeps its own
        // pointer to script answers and look at the calls made.
        MiniGameRuntime::Install(runtime);
        ClassHeard().clear();
    }
    /// Calls `method` and records its results.
    void CallAndRecord(const std::string& method) {
        // The handler captures the fixture and runs later, during a Step, so the fixture must
        // still exist when the answer arrives.
        MiniGameRuntime::Current()->Call(method, HostValue::Object(), [this](const RuntimeResult& r) {
            outcomes.push_back({r.ok, r.value.Text(), Time::FrameCount()});
        });
    }
    std::shared_ptr<SimulatedRuntime> runtime;
    std::vector<Outcome> outcomes;
};

}  // namespace

TEST_F(MiniGameRuntimeTest, NoRuntimeUntilOneIsInstalled) {
    // Installing null takes the runtime away without destroying it, since the fixture still holds
    // it; the same object can then be put back.
    MiniGameRuntime::Install(nullptr);
    EXPECT_EQ(MiniGameRuntime::Current(), nullptr);
    MiniGameRuntime::Install(runtime);
    EXPECT_EQ(MiniGameRuntime::Current(), runtime.get());
}

TEST_F(MiniGameRuntimeTest, EachCallTakesItsScriptedAnswerBetweenFrames) {
    // Answers are used in order, one per call: the first call fails at once, the second succeeds
    // with a delay of two frames.
    runtime->Script("requestSubscribeMessage",
                    {ScriptedAnswer::Failure("requestSubscribeMessage:fail auth deny"),
                     ScriptedAnswer::Success(HostValue::Object().Set("T1", HostValue::String("accept")), 2)});
    Step();  // frame 1
    CallAndRecord("requestSubscribeMessage");
    EXPECT_TRUE(outcomes.empty()) << "never inside the call";
    Step();  // frame 2
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].text, R"({"errMsg":"requestSubscribeMessage:fail auth deny"})");
    EXPECT_EQ(outcomes[0].frame, 2);

    CallAndRecord("requestSubscribeMessage");
    CallAndRecord("requestSubscribeMessage");  // the last answer stays
    // Runs frames 3, 4 and 5. Without a delay the answers would come in frame 3; two more frames
    // make it 5. The third call finds the script used up and gets the last answer again, delay
    // included.
    Step(3);
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[1].ok);
    EXPECT_EQ(outcomes[1].text, R"({"T1":"accept"})");
    EXPECT_EQ(outcomes[1].frame, 5) << "two frames after the frame that would deliver at once";
    EXPECT_EQ(outcomes[2].frame, 5);

    // A method with no script succeeds in the next frame, with an errMsg made of its own name and
    // ":ok".
    CallAndRecord("navigateToScene");  // unscripted
    Step();
    EXPECT_TRUE(outcomes.back().ok);
    EXPECT_EQ(outcomes.back().text, R"({"errMsg":"navigateToScene:ok"})");
    EXPECT_EQ(runtime->CallCount("requestSubscribeMessage"), 3);
    ASSERT_EQ(runtime->Calls().size(), 4u);
    EXPECT_EQ(runtime->Calls()[3].method, "navigateToScene");
}

TEST_F(MiniGameRuntimeTest, AnAnswerMayComeTwiceOrNever) {
    // The braces give success, an empty object, a delay of 0 and a count of 2, so one call runs
    // its handler twice.
    runtime->Script("shareAppMessage", {{true, HostValue::Object(), 0, 2}, ScriptedAnswer::Never()});
    CallAndRecord("shareAppMessage");
    CallAndRecord("shareAppMessage");
    Step(5);
    EXPECT_EQ(outcomes.size(), 2u) << "the first call answered twice, the second never";
    // An empty script removes the old one. Otherwise Never, being the last answer, would stay in
    // force for this call too.
    runtime->Script("shareAppMessage", {});
    CallAndRecord("shareAppMessage");
    Step();
    EXPECT_EQ(outcomes.size(), 3u) << "unscripted again";
}

TEST_F(MiniGameRuntimeTest, MessagesReachANamedObjectOrAClassLevelReceiver) {
    auto& listener = SceneObject::Create("AdMgr").AddComponent<Listener>();
    EXPECT_TRUE(MiniGameRuntime::HasClassReceiver("TestTelemetry", "StaticHear"));
    runtime->SendLater(HostMessage::ToClass("TestTelemetry", "StaticHear", "oaid-1"));
    // The extra argument delays the message by one frame, so it arrives in the second Step and not
    // the first.
    runtime->SendLater(HostMessage::ToObject("AdMgr", "Hear", "oaid-2"), 1);
    // Classes and objects are looked up separately, so the same unknown name gives two different
    // warnings, one for each kind of target.
    MiniGameRuntime::Send(HostMessage::ToClass("Nobody", "Hear", "x"));
    MiniGameRuntime::Send(HostMessage::ToObject("Nobody", "Hear", "x"));
    MiniGameRuntime::Send(HostMessage::ToClass("TestTelemetry", "Throws", "x"));
    // Queued behind the receiver that throws, to show that the exception is logged and the rest of
    // the queue still goes out.
    MiniGameRuntime::Send(HostMessage::ToClass("TestTelemetry", "StaticHear", "after the throw"));
    EXPECT_TRUE(ClassHeard().empty()) << "queued, not delivered at once";
    Step();
    // Both arrive in the first frame in the order they were queued, with the failed messages
    // between them skipped.
    EXPECT_EQ(ClassHeard(), (std::vector<std::string>{"oaid-1", "after the throw"}));
    EXPECT_TRUE(listener.got.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "class Nobody.Hear dropped: no such receiver"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Runtime message for Nobody.Hear dropped: no such object"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in TestTelemetry.Throws: boom"));
    Step();
    EXPECT_EQ(listener.got, std::vector<std::string>{"oaid-2"});
    EXPECT_EQ(MiniGameRuntime::PendingCount(), 0u);
}

TEST_F(MiniGameRuntimeTest, AThrowingResultHandlerEndsOnlyItself) {
    // Its answer is due in the same frame as that of "b" and was asked for first. The exception is
    // caught and logged per handler, so the second result is still recorded.
    MiniGameRuntime::Current()->Call("a", HostValue(), [](const RuntimeResult&) { throw std::runtime_error("bad"); });
    CallAndRecord("b");
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a runtime call's result handler: bad"));
    EXPECT_EQ(outcomes.size(), 1u);
}
