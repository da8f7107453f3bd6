// Input state per frame: keys, axes, the mouse, touches and the pointer stream for the UI.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputPump.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class InputTest : public testing_support::EngineFixture {
protected:
    // The pump applies what InputFeed has queued when a frame runs, so tests feed events first,
    // then Step, then read Input.
    InputTest() { engine->AddModule<InputPump>(); }
};

TEST_F(InputTest, KeysGoDownAndUpForOneFrame) {
    InputFeed::Key(KeyCode::G, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::G));  // nothing changes between frames
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::G));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::G));
    // The down edge lasts a single frame, while GetKey stays true until a release has been fed and
    // a frame has run.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
    InputFeed::Key(KeyCode::G, false);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));

    // A tap shorter than a frame still shows both edges, and the key ends up released.
    InputFeed::Key(KeyCode::LeftShift, true);
    InputFeed::Key(KeyCode::LeftShift, false);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    // AnyKey goes by keys held at the end of the frame's events, so a finished tap does not count.
    EXPECT_FALSE(Input::AnyKey());

    // Names convert both ways; an unknown name gives an empty optional instead of some default
    // key.
    EXPECT_EQ(KeyFromName(KeyName(KeyCode::LeftShift)), KeyCode::LeftShift);
    EXPECT_FALSE(KeyFromName("NoSuchKey").has_value());
}

TEST_F(InputTest, AxesSmoothOnRealTimeAndSnapOnReversal) {
    Time::SetTimeScale(0.0f);  // smoothing runs while the game is paused
    const float dt = 0.1f;
    InputFeed::Key(KeyCode::D, true);
    struct Frame {
        float value, raw;
    };
    std::vector<Frame> seen;
    for (int i = 0; i < 5; ++i) {
        // Each 0.1 s frame adds 0.3, so the axis reads 0.3, 0.6, 0.9 and then stops at 1 instead
        // of 1.2. The raw value is 1 from the first frame.
        Step(1, dt);
        seen.push_back({Input::GetAxis("Horizontal"), Input::GetAxisRaw("Horizontal")});
    }
    const float rise[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(seen[i].value, rise[i], 1e-5f) << i;
        EXPECT_EQ(seen[i].raw, 1.0f);
    }
    InputFeed::Key(KeyCode::D, false);
    // Both events land in one frame, so the direction flips with no neutral frame between. The
    // axis drops from 1 to 0 and then moves 0.3 the other way; without the snap it would read 0.7.
    InputFeed::Key(KeyCode::LeftArrow, true);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);  // snapped through 0
    InputFeed::Key(KeyCode::LeftArrow, false);
    Step(1, dt);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-5f);  // gravity back to rest

    // An unknown axis reads 0. It is asked for twice to show that the message is logged once, not
    // on each read.
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Nope"), 0.0f);
    EXPECT_EQ(log.Count("Input axis Nope is not set up"), 1);
}

TEST_F(InputTest, MouseAndTouchesFeedThePointerStreamInOrder) {
    // Five events give four pointer inputs: this move comes before any press, so it adds no entry
    // and only sets the position that the Down carries.
    InputFeed::MouseMove({10, 20});
    InputFeed::MouseButton(0, true);
    InputFeed::MouseMove({30, 40});
    InputFeed::TouchEvent(4, TouchPhase::Began, {100, 100});
    InputFeed::MouseButton(0, false);
    Step();
    using K = PointerInput::Kind;
    const auto& in = Input::PointerInputsThisFrame();
    ASSERT_EQ(in.size(), 4u);
    // The mouse appears as pointer -1 and a touch under its finger id, so both can be down at once
    // in one stream.
    EXPECT_TRUE(in[0].kind == K::Down && in[0].pointerId == -1 && in[0].position == Vector2(10, 20));
    EXPECT_TRUE(in[1].kind == K::Move && in[1].position == Vector2(30, 40));
    EXPECT_TRUE(in[2].kind == K::Down && in[2].pointerId == 4);
    EXPECT_TRUE(in[3].kind == K::Up && in[3].pointerId == -1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0) && Input::GetMouseButtonUp(0));
    // The touch at (100, 100) does not move the mouse, which stays where its own last move put it.
    EXPECT_EQ(Input::MousePosition(), Vector2(30, 40));

    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // No event is fed for this frame; a touch that began goes on as Stationary by itself.
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::PointerInputsThisFrame().empty());
    InputFeed::TouchEvent(4, TouchPhase::Moved, {110, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the last known position: 110 - 100 = 10 and 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
    InputFeed::TouchEvent(4, TouchPhase::Ended, {110, 90});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch can be read for one frame, with phase Ended, and is dropped in the next.
    Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    InputFeed::Acceleration({0.5f, 0, -0.8f});
    // Read back with no Step between: unlike keys, acceleration does not wait for a frame.
    EXPECT_EQ(Input::Acceleration(), Vector3(0.5f, 0, -0.8f));
}

}  // namespace
