/*
 * Folds queued raw events into the state that the engine polls, one frame at a time. BeginFrame
 * clears the last frame's one-frame data, replays the queue through Apply, then moves the axes
 * using the keys that ended up held. Apply feeds two views at once: flags and touches for polling,
 * and pointerInputs, which keeps presses, moves and releases in order.
 */
#include "engine/input/InputState.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"

namespace engine::detail {

namespace {

size_t Index(KeyCode k) { return static_cast<size_t>(k); }
// Rejects None (0), Count and anything beyond; a negative code wraps to a huge size_t and fails
// the upper bound. It guards the key arrays against codes taken from events and axis settings.
bool ValidKey(KeyCode k) { return Index(k) > 0 && Index(k) < InputState::kKeys; }

}  // namespace

// Looked up on each call, so the result follows whichever engine is current.
InputState& Inputs() { return Engine::Current().Registry<InputState>(); }

InputState::InputState() {
    for (auto& a : DefaultInputAxes()) axes.push_back(AxisState{a});
}

// Matches the exact name; null when there is none. The pointer goes stale if axes grows.
AxisState* InputState::FindAxis(std::string_view name) {
    for (auto& a : axes)
        if (a.settings.name == name) return &a;
    return nullptr;
}

void InputState::BeginFrame(float dt) {
    // These describe a single frame, so they are reset before the queue is applied; held,
    // mouseHeld and mousePosition carry over.
    down.fill(false);
    up.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    scroll = {};
    pointerInputs.clear();
    // A touch reported as ended lasts one frame; the others stand still until they move.
    std::erase_if(touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    // Has to come before the events, so that a touch with no event this frame reads as Stationary
    // with no movement.
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // The swap empties the member queue, so anything queued from here on waits for the next frame.
    std::vector<QueuedInput> events;
    events.swap(queue);
    for (const auto& e : events) Apply(e);
    UpdateAxes(dt);
}

void InputState::Apply(const QueuedInput& e) {
    if (auto* k = std::get_if<KeyEvent>(&e)) {
        if (!ValidKey(k->key)) return;
        size_t i = Index(k->key);
        // Only a change of state sets an edge: a repeated press does nothing, while a press and
        // release in one frame leave held false with both down and up true.
        if (k->down && !held[i]) {
            held[i] = true;
            down[i] = true;
        } else if (!k->down && held[i]) {
            held[i] = false;
            up[i] = true;
        }
    } else if (auto* m = std::get_if<MouseMoveEvent>(&e)) {
        mousePosition = m->position;
        // Moves join the pointer list only while the left button is held; mousePosition follows
        // regardless.
        if (mouseHeld[0]) pointerInputs.push_back({PointerInput::Kind::Move, -1, mousePosition});
    } else if (auto* b = std::get_if<MouseButtonEvent>(&e)) {
        if (b->button < 0 || b->button > 2) return;
        auto i = static_cast<size_t>(b->button);
        // Buttons also count as keys: button 1 becomes Mouse1, which relies on Mouse0 to Mouse2
        // being consecutive.
        size_t key = Index(KeyCode::Mouse0) + i;
        if (b->down && !mouseHeld[i]) {
            mouseHeld[i] = mouseDown[i] = held[key] = down[key] = true;
            if (i == 0) pointerInputs.push_back({PointerInput::Kind::Down, -1, mousePosition});
        } else if (!b->down && mouseHeld[i]) {
            mouseHeld[i] = held[key] = false;
            mouseUp[i] = up[key] = true;
            if (i == 0) pointerInputs.push_back({PointerInput::Kind::Up, -1, mousePosition});
        }
    } else if (auto* s = std::get_if<ScrollEvent>(&e)) {
        scroll += s->delta;
    } else if (auto* t = std::get_if<TouchInputEvent>(&e)) {
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& x) { return x.fingerId == t->fingerId; });
        switch (t->phase) {
            case TouchPhase::Began:
                if (it != touches.end()) return;  // a finger cannot go down twice
                touches.push_back(Touch{t->fingerId, t->position, {}, TouchPhase::Began});
                pointerInputs.push_back({PointerInput::Kind::Down, t->fingerId, t->position});
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
                // Added up because several moves can arrive in one frame: x going 10, 12, 15 gives
                // a delta of 5.
                it->deltaPosition += t->position - it->position;
                it->position = t->position;
                // A touch that began this frame stays Began even when it moves, so its start is
                // not hidden.
                if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
                pointerInputs.push_back({PointerInput::Kind::Move, t->fingerId, t->position});
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (it == touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
                it->deltaPosition += t->position - it->position;
                it->position = t->position;
                // Replaces even Began: a tap within one frame shows here only as ended, while
                // pointerInputs has both its Down and Up.
                it->phase = t->phase;
                pointerInputs.push_back({PointerInput::Kind::Up, t->fingerId, t->position});
                break;
        }
    }
}

void InputState::UpdateAxes(float dt) {
    for (auto& a : axes) {
        bool pos = std::any_of(a.settings.positive.begin(), a.settings.positive.end(),
                               [&](KeyCode k) { return ValidKey(k) && held[Index(k)]; });
        bool neg = std::any_of(a.settings.negative.begin(), a.settings.negative.end(),
                               [&](KeyCode k) { return ValidKey(k) && held[Index(k)]; });
        a.raw = (pos ? 1.0f : 0.0f) - (neg ? 1.0f : 0.0f);
        if (a.raw != 0.0f) {
            // With value -0.6, raw 1 and sensitivity 3, a 0.1 s frame restarts at 0 and reaches
            // 0.3; without snap it would reach -0.3.
            if (a.settings.snap && a.value != 0.0f && Mathf::Sign(a.value) != a.raw) a.value = 0.0f;
            a.value = Mathf::MoveTowards(a.value, a.raw, a.settings.sensitivity * dt);
        } else {
            a.value = Mathf::MoveTowards(a.value, 0.0f, a.settings.gravity * dt);
        }
    }
}

}  // namespace engine::detail
