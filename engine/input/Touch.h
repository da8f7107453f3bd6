#pragma once
// One finger on the touch screen as Input reports it for the current frame.

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       ///< screen pixels from the lower-left corner, y up
    Vector2 deltaPosition;  ///< movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// A press, move or release of a pointer (the left mouse button is pointer -1, a finger is
/// its finger id), in the order it happened; the UI input module turns these into clicks.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int pointerId = -1;
    Vector2 position;
};

}  // namespace engine
