#pragma once
// Where input comes from: the window backend (or a test) reports raw events here. Events are
// queued and take effect, in order, at the start of the next frame, so a press and a release
// reported between two frames show as both "down" and "up" in that frame. Main thread only.

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class InputFeed {
public:
    static void Key(KeyCode key, bool down);
    /// Screen pixels from the lower-left corner, y up.
    static void MouseMove(Vector2 position);
    static void MouseButton(int button, bool down);
    static void Scroll(Vector2 delta);
    /// A finger began, moved, ended or was cancelled at `position`.
    static void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
    /// The accelerometer reading; takes effect at once (it is a sampled value, not an event).
    static void Acceleration(Vector3 g);

    /// Convenience for tests: a left click (move, press, release) at `position`.
    static void Click(Vector2 position);

    /// Applies the queued events and advances axes by `realDeltaSeconds`; InputPump calls it
    /// at the start of every frame.
    static void BeginFrame(float realDeltaSeconds);
};

}  // namespace engine
