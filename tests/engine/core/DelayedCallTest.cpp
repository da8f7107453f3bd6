// Delayed calls by name on the game clock.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Schedules component methods by name and advances the fixture's clock to see when they fire.
// Caller publishes its methods in a table, and CallLater, CallRepeating and CallMethod refer to
// them by those strings. Due times follow the game clock, so a zero time scale holds them back.
// Pending calls belong to their component: they survive deactivation but not destruction.
class DelayedCallTest : public testing_support::EngineFixture {};

class Caller : public Component {
public:
    // The strings are the lookup keys. A name missing from this table makes CallMethod return
    // false and log an error, as the test with Nope shows.
    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Ping", &Caller::Ping);
        t.Add("Loop", &Caller::Loop);
        t.Add("Add", &Caller::Add);
    }
    void Ping() { pings.push_back(Time::GameTime()); }
    void Loop() {
        ++loops;
        // Each run queues the next one, so the chain goes on until it is cancelled by name.
        CallLater("Loop", 30.0f);
    }
    void Add(int n) { total += n; }
    std::vector<float> pings;
    int loops = 0;
    int total = 0;
};

}  // namespace

TEST_F(DelayedCallTest, CancelByNameDropsEveryPendingCallOfThatName) {
    auto& c = SceneObject::Create("c").AddComponent<Caller>();
    c.Loop();  // the self-chaining loop: one call now, the next one in 30 s
    c.CallLater("Loop", 5.0f);  // a second schedule of the same name is not merged
    EXPECT_TRUE(c.IsCallPending("Loop"));
    Advance(10.0f, 0.1f);
    // One direct run plus the one at 5 s. The latter queued another for about 35 s, so two calls,
    // at 30 s and 35 s, are pending for the cancel.
    EXPECT_EQ(c.loops, 2);
    c.CancelCalls("Loop");
    EXPECT_FALSE(c.IsCallPending("Loop"));
    Advance(100.0f, 0.5f);
    EXPECT_EQ(c.loops, 2);
}

TEST_F(DelayedCallTest, RepeatingCallKeepsItsCadenceAndFreezesAtTimeScaleZero) {
    auto& c = SceneObject::Create("c").AddComponent<Caller>();
    // First after 1 s, then every 2 s: 1, 3 and 5 fall within the 6 s advanced, 7 does not.
    c.CallRepeating("Ping", 1.0f, 2.0f);
    Advance(6.0f, 0.1f);
    ASSERT_EQ(c.pings.size(), 3u);
    // A call fires on the first frame at or after its due time, so the tolerance is slightly more
    // than one 0.1 s frame.
    EXPECT_NEAR(c.pings[0], 1.0f, 0.11f);
    EXPECT_NEAR(c.pings[1], 3.0f, 0.11f);
    EXPECT_NEAR(c.pings[2], 5.0f, 0.11f);
    Time::SetTimeScale(0.0f);
    Advance(10.0f, 0.1f);
    EXPECT_EQ(c.pings.size(), 3u);
}

TEST_F(DelayedCallTest, CallsFireWhileInactiveAndDieWithTheComponent) {
    auto& o = SceneObject::Create("o");
    auto& c = o.AddComponent<Caller>();
    c.CallLater("Ping", 0.5f);
    o.SetActive(false);
    Advance(1.0f);
    EXPECT_EQ(c.pings.size(), 1u);

    auto& o2 = SceneObject::Create("o2");
    o2.AddComponent<Caller>().CallLater("Ping", 0.5f);
    Destroy(o2);
    Advance(1.0f);
    // The count spans the whole engine. The first object's call has already fired, so zero means
    // that the destroyed object's call was dropped.
    EXPECT_EQ(engine->Calls().PendingCount(), 0u);
}

TEST_F(DelayedCallTest, UnknownMethodIsLoggedAndArgumentsPassThrough) {
    auto& c = SceneObject::Create("c").AddComponent<Caller>();
    EXPECT_FALSE(c.CallMethod("Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Caller.Nope"));
    EXPECT_TRUE(c.CallMethod("Add", 4));
    EXPECT_EQ(c.total, 4);
    // The text cannot become the int that Add takes, so the method does not run and the total
    // stays at 4.
    c.CallMethod("Add", std::string("four"));
    EXPECT_EQ(c.total, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot take the argument four"));
}
