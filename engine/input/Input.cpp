/*
 * Answers game code's input queries from the one shared state that Inputs() returns. Apart from
 * SetAxis and the record of axis names already reported, the functions only read that state. Bad
 * keys, buttons, touch indices and axis names yield a fallback value instead of an out-of-bounds
 * read.
 */
#include "engine/input/Input.h"

#include "engine/base/Log.h"
#include "engine/input/InputState.h"

namespace engine {

using detail::Inputs;

namespace {

// A key outside the table shares slot 0; a negative code becomes a huge size_t and lands there
// too.
size_t KeyIndex(KeyCode k) {
    auto i = static_cast<size_t>(k);
    return i < detail::InputState::kKeys ? i : 0;
}

bool ValidButton(int b) { return b >= 0 && b < 3; }

detail::AxisState* Axis(std::string_view name) {
    auto& s = Inputs();
    if (auto* a = s.FindAxis(name)) return a;
    // insert().second is true only for a name not seen before, so polling an unknown axis every
    // frame logs a single error.
    if (s.reportedAxes.insert(std::string(name)).second)
        Log::Error("Input axis " + std::string(name) + " is not set up");
    return nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Inputs().held[KeyIndex(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Inputs().down[KeyIndex(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Inputs().up[KeyIndex(key)]; }

bool Input::AnyKey() {
    for (bool h : Inputs().held)
        if (h) return true;
    return false;
}

float Input::GetAxis(std::string_view name) {
    auto* a = Axis(name);
    return a ? a->value : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    auto* a = Axis(name);
    return a ? a->raw : 0.0f;
}

void Input::SetAxis(InputAxis axis) {
    auto& s = Inputs();
    if (auto* a = s.FindAxis(axis.name)) {
        // Only the settings are replaced; the axis keeps its current value and raw reading.
        a->settings = std::move(axis);
        return;
    }
    s.axes.push_back(detail::AxisState{std::move(axis)});
}

Vector2 Input::MousePosition() { return Inputs().mousePosition; }
// The range check must come first: && then skips the array access for a bad button.
bool Input::GetMouseButton(int b) { return ValidButton(b) && Inputs().mouseHeld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && Inputs().mouseDown[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && Inputs().mouseUp[static_cast<size_t>(b)]; }
Vector2 Input::MouseScrollDelta() { return Inputs().scroll; }

int Input::TouchCount() { return static_cast<int>(Inputs().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& t = Inputs().touches;
    // With two touches, index 2 gives a default Touch.
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

Vector3 Input::Acceleration() { return Inputs().acceleration; }

const std::vector<PointerInput>& Input::PointerInputsThisFrame() { return Inputs().pointerInputs; }

}  // namespace engine
