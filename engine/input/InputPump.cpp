/*
 * Runs one input step per frame: queued events are applied first, then the emulated tilt is
 * derived from the resulting key state and fed back as an accelerometer reading.
 */
#include "engine/input/InputPump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/math/Mathf.h"

namespace engine {

void InputPump::BeginFrame() {
    const float dt = Time::UnscaledDeltaTime();
    InputFeed::BeginFrame(dt);
    if (tilt_.enabled) EmulateTilt(dt);
}

void InputPump::EmulateTilt(float dt) {
    auto held = [](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [](KeyCode k) { return Input::GetKey(k); });
    };
    // Keys held on both sides cancel to a target of 0.
    const float target = (held(tilt_.right) ? tilt_.maxDegrees : 0.0f) - (held(tilt_.left) ? tilt_.maxDegrees : 0.0f);
    tiltDegrees_ = Mathf::MoveTowards(tiltDegrees_, target, tilt_.degreesPerSecond * dt);
    // Lying face up, turned about its long axis: gravity moves from -z towards ±x.
    const float a = tiltDegrees_ * Mathf::Deg2Rad;
    // At 30 degrees this is about (0.5, 0, -0.87), and it replaces any reading fed earlier.
    InputFeed::Acceleration({std::sin(a), 0.0f, -std::cos(a)});
}

}  // namespace engine
