// The window's input translation, fed SDL events made by hand (no display needed): keys by
// position, window points to screen points, touches with small finger ids, mouse events SDL
// makes up from touches dropped; and keys that tilt the emulated device.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputPump.h"
#include "engine/input/SdlInputBackend.h"
#include "engine/math/Mathf.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

// The backend is driven directly through Handle and turns SDL events into input feed events, which
// the pump applies at the next Step. The drawn size is twice the window size on both axes, so a
// mix-up of units shows in the positions.
class SdlInputTest : public testing_support::EngineFixture {
protected:
    SdlInputTest() {
        engine->AddModule<InputPump>();
        // A high-density window: 640×360 window units, 1280×720 pixels drawn.
        backend.SetSizes(640, 360, 1280, 720);
    }
    // Fills in the scancode but leaves the key symbol zero, so a backend that mapped by symbol
    // would find nothing here. Handle must report the event as taken, even for a repeat.
    void Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = repeat ? 1 : 0;
        EXPECT_TRUE(backend.Handle(e));
    }
    // Coordinates are in window units from the top-left. A `which` of SDL_TOUCH_MOUSEID marks a
    // mouse event that SDL derived from a touch.
    void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x, e.button.y = y;
        e.button.which = which;
        backend.Handle(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, with y growing downward.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        backend.Handle(e);
    }

    SdlInputBackend backend;
};

TEST_F(SdlInputTest, KeysArePositionsAndTheNamedOnesAllMap) {
    // Two scancodes, Escape and the AC_BACK key, share KeyCode::Escape, so the mapping cannot be
    // inverted one to one.
    const std::pair<SDL_Scancode, KeyCode> table[] = {
        {SDL_SCANCODE_W, KeyCode::W},           {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Q, KeyCode::Q},           {SDL_SCANCODE_E, KeyCode::E},
        {SDL_SCANCODE_G, KeyCode::G},           {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift}, {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow}, {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape}, {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_5, KeyCode::Alpha5},      {SDL_SCANCODE_F12, KeyCode::F12},
    };
    for (const auto& [code, key] : table) EXPECT_EQ(SdlInputBackend::KeyFromScancode(code), key) << KeyName(key);
    // A key with no KeyCode gives an empty optional.
    EXPECT_FALSE(SdlInputBackend::KeyFromScancode(SDL_SCANCODE_PRINTSCREEN).has_value());

    Key(SDL_KEYDOWN, SDL_SCANCODE_G);
    Key(SDL_KEYDOWN, SDL_SCANCODE_G, true);  // the key held down repeats: not a new press
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::G));
    // A repeat in a later frame must not raise the down edge again, yet the key still counts as
    // held.
    Key(SDL_KEYDOWN, SDL_SCANCODE_G, true);
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::G));
    EXPECT_TRUE(Input::GetKey(KeyCode::G));
    Key(SDL_KEYUP, SDL_SCANCODE_G);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::G));
}

TEST_F(SdlInputTest, PointsBecomeScreenPixelsAndTouchesTakeSmallIds) {
    // The scale is 1280 / 640 = 2, so one window unit covers a block of 2 by 2 pixels, and the
    // reported point is the middle of that block.
    Button(SDL_MOUSEBUTTONDOWN, 10, 20);
    Step();
    // Window unit (10, 20) from the top-left is pixel (20, 40) down; its centre, from the bottom.
    EXPECT_EQ(Input::MousePosition(), Vector2(21, 720 - 41));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Button(SDL_MOUSEBUTTONUP, 10, 20, SDL_TOUCH_MOUSEID);  // made up from a touch: dropped
    Step();
    // Still held: had the release made from a touch been passed on, the real mouse button would
    // have come up.
    EXPECT_TRUE(Input::GetMouseButton(0));

    // SDL's finger ids can be any number; the backend hands out 0 and 1 in order of arrival.
    // Positions scale by the drawn size with y flipped: 0.25 * 1280 = 320 and (1 - 0.5) * 720 =
    // 360, while y = 0 becomes 720, the top edge.
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f);
    Finger(SDL_FINGERDOWN, 42, 0.75f, 0.0f);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 360));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(960, 720));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f);
    // Lets finger 9001 show as ended, so that it is gone from the list by the time the next finger
    // lands.
    Step();
    Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f);  // the freed id is handed out again
    Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Index and id part ways here: the older finger keeps id 1 and moves to index 0, and the new
    // one is listed after it with the reused id 0.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

// Adds the pump with tilt emulation on: at most 30° to either side, turning at 60° per second,
// which is 1° per frame at 60 frames per second.
class TiltEmulationTest : public testing_support::EngineFixture {
protected:
    TiltEmulationTest() {
        TiltEmulation tilt;
        tilt.enabled = true;
        tilt.maxDegrees = 30;
        tilt.degreesPerSecond = 60;
        pump = &engine->AddModule<InputPump>(tilt);
    }
    // Points at the module that the engine holds; it is not owned here.
    InputPump* pump;
};

TEST_F(TiltEmulationTest, HeldKeysTiltTheDeviceAndItRightsItself) {
    Step();
    EXPECT_EQ(Input::Acceleration(), Vector3(0, 0, -1)) << "lying flat";
    InputFeed::Key(KeyCode::RightArrow, true);
    // 15 frames of 1° each give 15°, and the x acceleration is the sine of that angle, about
    // 0.259.
    Step(15, 1.0f / 60.0f);  // a quarter second at 60°/s
    EXPECT_NEAR(pump->TiltDegrees(), 15.0f, 0.01f);
    EXPECT_NEAR(Input::Acceleration().x, std::sin(15.0f * Mathf::Deg2Rad), 1e-5f);
    // Another 60° would make 75°, so the limit is what holds the tilt at 30°.
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(pump->TiltDegrees(), 30.0f, 1e-4f) << "no further than the limit";
    InputFeed::Key(KeyCode::RightArrow, false);
    InputFeed::Key(KeyCode::A, true);
    // Going from 30° to -30° takes 60 frames; the other 60 press against the limit. A tilts left,
    // and sin(-30°) = -0.5 explains the bound below.
    Step(120, 1.0f / 60.0f);
    EXPECT_NEAR(pump->TiltDegrees(), -30.0f, 1e-4f);
    EXPECT_LT(Input::Acceleration().x, -0.49f);
    InputFeed::Key(KeyCode::A, false);
    // With no key held the tilt returns to level and stops there, without swinging past 0.
    Step(60, 1.0f / 60.0f);
    EXPECT_NEAR(pump->TiltDegrees(), 0.0f, 1e-4f);
}

}  // namespace
