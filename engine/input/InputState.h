/*
 * Defines the raw event records, the variant that queues them in arrival order, and the state they
 * are folded into once per frame. Held flags and positions persist between frames, while down, up,
 * scroll and pointerInputs are rebuilt by each BeginFrame.
 */
#pragma once
// Internal: the input state behind Input and InputFeed, one per engine (a registry of it):
// what one world's player presses never reaches another. Not for game code.

#include <array>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/InputAxis.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

struct KeyEvent {
    KeyCode key;
    bool down;
};
struct MouseMoveEvent {
    Vector2 position;
};
struct MouseButtonEvent {
    int button;
    bool down;
};
struct ScrollEvent {
    Vector2 delta;
};
struct TouchInputEvent {
    int fingerId;
    TouchPhase phase;
    Vector2 position;
};
using QueuedInput = std::variant<KeyEvent, MouseMoveEvent, MouseButtonEvent, ScrollEvent, TouchInputEvent>;

// Pairs an axis's settings with its smoothed value and the -1, 0 or 1 its keys gave at the last
// update.
struct AxisState {
    InputAxis settings;
    float value = 0.0f;
    float raw = 0.0f;
};

struct InputState final : EngineRegistry {
    // Count follows the last key, so there is one slot per code; Apply never sets slot 0, which
    // belongs to None.
    static constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);
    std::array<bool, kKeys> held{};
    std::array<bool, kKeys> down{};
    std::array<bool, kKeys> up{};
    std::array<bool, 3> mouseHeld{};
    std::array<bool, 3> mouseDown{};
    std::array<bool, 3> mouseUp{};
    Vector2 mousePosition;
    Vector2 scroll;
    // Reads as a device lying face up until something is fed, the same as a tilt of 0 in
    // InputPump.
    Vector3 acceleration{0.0f, 0.0f, -1.0f};
    std::vector<Touch> touches;
    std::vector<PointerInput> pointerInputs;
    std::vector<QueuedInput> queue;
    std::vector<AxisState> axes;
    std::unordered_set<std::string> reportedAxes;  ///< unknown names already logged

    InputState();
    // Meant to run once per frame: a second call would clear the edges of the first.
    void BeginFrame(float dt);
    AxisState* FindAxis(std::string_view name);

private:
    void Apply(const QueuedInput& e);
    void UpdateAxes(float dt);
};

InputState& Inputs();

}  // namespace engine::detail
