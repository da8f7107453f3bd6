/*
 * Turns each reported event into a variant entry on the current engine's queue, which
 * InputState::BeginFrame later drains in order; only the acceleration bypasses the queue.
 */
#include "engine/input/InputFeed.h"

#include "engine/input/InputState.h"

namespace engine {

using detail::Inputs;

void InputFeed::Key(KeyCode key, bool down) { Inputs().queue.push_back(detail::KeyEvent{key, down}); }
void InputFeed::MouseMove(Vector2 position) { Inputs().queue.push_back(detail::MouseMoveEvent{position}); }
void InputFeed::MouseButton(int button, bool down) { Inputs().queue.push_back(detail::MouseButtonEvent{button, down}); }
void InputFeed::Scroll(Vector2 delta) { Inputs().queue.push_back(detail::ScrollEvent{delta}); }
void InputFeed::TouchEvent(int fingerId, TouchPhase phase, Vector2 position) {
    Inputs().queue.push_back(detail::TouchInputEvent{fingerId, phase, position});
}
void InputFeed::Acceleration(Vector3 g) { Inputs().acceleration = g; }

// The move goes first because a press or release takes its pointer position from the last move
// applied.
void InputFeed::Click(Vector2 position) {
    MouseMove(position);
    MouseButton(0, true);
    MouseButton(0, false);
}

void InputFeed::BeginFrame(float realDeltaSeconds) { Inputs().BeginFrame(realDeltaSeconds); }

}  // namespace engine
