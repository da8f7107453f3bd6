#pragma once
// What the player is pressing, as game code reads it: keys, named axes, the mouse, touches and
// the accelerometer. The state changes only at the start of a frame (InputPump), so every
// reader in a frame sees the same values. "Down" and "Up" hold for one frame: from the start of
// the frame they happened in to the start of the next; fixed steps run before that start, so
// a fixed step of the next frame still sees them. Main thread only.
//
// Screen positions are pixels from the lower-left corner with y up, like the canvas.

#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Input {
public:
    /// Held now.
    static bool GetKey(KeyCode key);
    /// Went down in this frame.
    static bool GetKeyDown(KeyCode key);
    /// Went up in this frame.
    static bool GetKeyUp(KeyCode key);
    /// Some key or mouse button is held.
    static bool AnyKey();

    /// Smoothed value in -1..1 of a named axis; 0 (and one error line) for an unknown name.
    static float GetAxis(std::string_view name);
    /// Unsmoothed value: -1, 0 or 1.
    static float GetAxisRaw(std::string_view name);
    /// Adds an axis or replaces the one with the same name.
    static void SetAxis(InputAxis axis);

    /// Mouse pointer position in screen pixels.
    static Vector2 MousePosition();
    /// Button 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// Wheel movement in this frame.
    static Vector2 MouseScrollDelta();

    static int TouchCount();
    /// Touch `index` (0..TouchCount()-1) of this frame; a default touch out of range.
    static Touch GetTouch(int index);

    /// Device acceleration in g (x right, y up, z out of the screen), as last reported.
    static Vector3 Acceleration();

    /// Pointer presses, moves and releases of this frame, in order (the UI reads these).
    static const std::vector<PointerInput>& PointerInputsThisFrame();
};

}  // namespace engine
