// Routines: waits on the game and real clocks, frames, fixed steps and conditions; ending
// with their object; exceptions; nesting.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Starts coroutines on a component and steps the engine to see when each one resumes. StartRoutine
// runs the body at once up to its first wait; later frames resume it when that wait is over. A
// routine is tied to its object, so deactivating or destroying the object ends it, while disabling
// only the component does not. The routines report through pointers to locals of the test, which
// must outlive them.
class RoutineTest : public testing_support::EngineFixture {};

class Host : public Component {
public:
    // Counts before it waits, so the start itself adds 1 and each later frame one more.
    Routine CountFrames(int* n) {
        for (;;) {
            ++*n;
            co_await WaitFrame{};
        }
    }
    Routine AfterGame(float s, bool* done) {
        co_await WaitSeconds{s};
        *done = true;
    }
    Routine AfterReal(float s, bool* done) {
        co_await WaitRealSeconds{s};
        *done = true;
    }
    Routine Until(bool* flag, int64_t* resumedAt) {
        // Captures the pointer and not the value, so each check reads the current state of the
        // flag.
        co_await WaitUntil{[flag] { return *flag; }};
        *resumedAt = Time::FrameCount();
    }
    // Counts the entry, then throws on the first resume, so the exception arises inside a frame
    // and not in StartRoutine.
    Routine Throws(int* reached) {
        ++*reached;
        co_await WaitFrame{};
        throw std::runtime_error("routine broke");
    }
    Routine Inner(std::vector<std::string>* trace) {
        trace->push_back("inner start");
        co_await WaitFrame{};
        trace->push_back("inner end");
    }
    Routine Outer(std::vector<std::string>* trace) {
        trace->push_back("outer start");
        // Awaiting another routine holds this one until the inner body has finished.
        co_await Inner(trace);
        trace->push_back("outer end");
    }
    Routine FixedSteps(int* n) {
        for (;;) {
            // Waits before counting, so unlike CountFrames the start adds nothing.
            co_await WaitFixedStep{};
            ++*n;
        }
    }
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceThenOncePerFrame) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    int n = 0;
    host.StartRoutine(host.CountFrames(&n));
    EXPECT_EQ(n, 1);
    Step(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    bool game = false, real = false;
    host.StartRoutine(host.AfterGame(1.0f, &game));
    host.StartRoutine(host.AfterReal(1.0f, &real));
    // Set after both routines have started, so the game wait is already pending when its clock
    // stops.
    Time::SetTimeScale(0.0f);
    Advance(2.0f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1.0f);
    // Nothing of the 1 s game wait passed at scale zero: 0.9 s is still short of it, and a further
    // 0.2 s completes it.
    Advance(0.9f);
    EXPECT_FALSE(game);
    Advance(0.2f);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    auto& a = SceneObject::Create("a");
    auto& host = a.AddComponent<Host>();
    int n = 0;
    host.StartRoutine(host.CountFrames(&n));
    a.SetActive(false);
    Step(2);
    // Activating again must not revive the routine, so the count stays at the 1 from its start.
    a.SetActive(true);
    Step(2);
    EXPECT_EQ(n, 1) << "deactivation stops a routine for good";
    EXPECT_EQ(host.RunningRoutineCount(), 0);

    auto& b = SceneObject::Create("b");
    auto& host2 = b.AddComponent<Host>();
    int m = 0;
    host2.StartRoutine(host2.CountFrames(&m));
    Destroy(b);
    Step(3);
    // One from the start and one from the first of the three steps, because Destroy takes effect
    // at the end of that frame.
    EXPECT_EQ(m, 2) << "one more resume in the frame of the destroy call, none after";
    EXPECT_EQ(engine->Routines().LiveCount(), 0);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutinesRunning) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    int n = 0;
    host.StartRoutine(host.CountFrames(&n));
    host.SetEnabled(false);
    Step(2);
    // One at the start plus two frames, just as if the component were enabled.
    EXPECT_EQ(n, 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    auto& o = SceneObject::Create("sleeping");
    auto& host = o.AddComponent<Host>();
    o.SetActive(false);
    int n = 0;
    // Calling CountFrames only creates the routine; its body has not run, so a refused start
    // leaves n at 0. The returned handle tests as false.
    EXPECT_FALSE(host.StartRoutine(host.CountFrames(&n)));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, ConditionIsFirstCheckedOnTheNextFrame) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    bool flag = true;
    int64_t resumedAt = -1;
    host.StartRoutine(host.Until(&flag, &resumedAt));
    EXPECT_EQ(resumedAt, -1) << "already true, still takes one frame";
    Step();
    // The first Step is frame 1, the earliest frame in which the condition is checked.
    EXPECT_EQ(resumedAt, 1);
}

TEST_F(RoutineTest, StopEndsOneRoutineAndLeavesTheOthers) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    int a = 0, b = 0;
    RoutineHandle ha = host.StartRoutine(host.CountFrames(&a));
    host.StartRoutine(host.CountFrames(&b));
    host.StopRoutine(ha);
    Step(2);
    // Stopped before any frame, so only the increment from the start remains.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    int reached = 0, n = 0;
    host.StartRoutine(host.Throws(&reached));
    host.StartRoutine(host.CountFrames(&n));
    Step(3);
    EXPECT_EQ(reached, 1);
    // One at the start plus three frames; the neighbour's exception in the first of them costs no
    // resume.
    EXPECT_EQ(n, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "routine broke"));
    // The routine that threw no longer counts as running.
    EXPECT_EQ(host.RunningRoutineCount(), 1);
}

TEST_F(RoutineTest, NestedRoutineRunsInsideItsCaller) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    std::vector<std::string> trace;
    host.StartRoutine(host.Outer(&trace));
    // The inner routine also runs up to its first wait within StartRoutine.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start"}));
    Step();
    // The caller resumes in the same frame in which the inner routine ends, without a frame of
    // delay.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, FixedStepWaitResumesOncePerPhysicsStep) {
    auto& host = SceneObject::Create("h").AddComponent<Host>();
    int n = 0;
    host.StartRoutine(host.FixedSteps(&n));
    // 0.05 s holds two whole steps of 0.02 s and leaves 0.01 s over.
    Step(1, 0.05f);  // two fixed steps of 0.02 s
    EXPECT_EQ(n, 2);
    Time::SetTimeScale(0.0f);
    // At scale zero no game time is added, so the remainder never grows into a third step.
    Step(5, 0.05f);
    EXPECT_EQ(n, 2);
}
