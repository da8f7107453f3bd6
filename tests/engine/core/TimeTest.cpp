// Clocks and fixed steps.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TimeTest : public testing_support::EngineFixture {};

// Counts fixed steps and frames separately, so a test can tell which of the two clocks ran.
class StepProbe : public Component {
public:
    void OnFixedUpdate() override {
        ++steps;
        // Copied during the step because DeltaTime gives another value once the step is over.
        deltaInStep = Time::DeltaTime();
    }
    void OnUpdate() override { ++frames; }
    int steps = 0;
    int frames = 0;
    float deltaInStep = 0;
};

}  // namespace

TEST_F(TimeTest, FixedStepsAccumulateAcrossUnevenFrames) {
    auto& p = SceneObject::Create("p").AddComponent<StepProbe>();
    // 0.015 + 0.025 + 0.031 + 0.009 + 0.04 = 0.12 s -> exactly six steps of 0.02 s
    const float frames[] = {0.015f, 0.025f, 0.031f, 0.009f, 0.04f};
    std::vector<int> after;
    // Running totals are 0.015, 0.040, 0.071, 0.080 and 0.120 s, which hold 0, 2, 3, 4 and 6 whole
    // steps. Three of them fall right on a step boundary, where a sum slightly short from float
    // rounding would lose a step.
    for (float dt : frames) {
        engine->Tick(dt);
        after.push_back(p.steps);
    }
    EXPECT_EQ(after, (std::vector<int>{0, 2, 3, 4, 6}));
    EXPECT_FLOAT_EQ(p.deltaInStep, 0.02f) << "the frame delta read inside a fixed step is the step";
}

TEST_F(TimeTest, TimeScaleZeroStopsGameTimeAndStepsButNotFramesOrRealTime) {
    auto& p = SceneObject::Create("p").AddComponent<StepProbe>();
    Time::SetTimeScale(0.0f);
    // 30 frames of 0.1 s make 3 s of real time, while the scaled delta is 0 each frame.
    Step(30, 0.1f);
    EXPECT_EQ(p.steps, 0);
    EXPECT_EQ(p.frames, 30);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0f, 1e-4);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6);
    Time::SetTimeScale(0.5f);
    // 0.1 s at half scale is 0.05 s of game time: two steps of 0.02 s, with 0.01 s left over.
    Step(1, 0.1f);
    EXPECT_NEAR(Time::GameTime(), 0.05f, 1e-6);
    EXPECT_EQ(p.steps, 2);
}

TEST_F(TimeTest, ALongFrameCountsAsTheMaximumDelta) {
    auto& p = SceneObject::Create("p").AddComponent<StepProbe>();
    engine->Tick(5.0f);
    EXPECT_NEAR(Time::GameTime(), engine->Settings().maximumDeltaTime, 1e-6);
    // 16 steps of 0.02 s are 0.32 s, so steps follow the capped delta; the uncapped 5 s would give
    // 250. Real time still takes the full 5 s.
    EXPECT_EQ(p.steps, 16);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 5.0f);
}

TEST_F(TimeTest, BadInputIsRefused) {
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    // A NaN delta still counts as a frame but adds no time. The refused scale and step leave the
    // defaults of 1 and 0.02 in place.
    engine->Tick(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(Time::GameTime(), 0.0f);
    EXPECT_EQ(Time::FrameCount(), 1);
}
