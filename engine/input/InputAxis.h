#pragma once
// A named input axis in -1..1 driven by keys: the raw value is +1 while a positive key is
// held, -1 for a negative key, 0 for both or none. The smoothed value moves toward the raw
// one at `sensitivity` units per second and falls back to 0 at `gravity`; with `snap` a
// reversal jumps to 0 first. Smoothing runs on real time, so it works while the game is paused.

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

struct InputAxis {
    std::string name;
    std::vector<KeyCode> positive;
    std::vector<KeyCode> negative;
    float sensitivity = 3.0f;  ///< units per second toward the raw value
    float gravity = 3.0f;      ///< units per second back to 0 when no key is held
    bool snap = true;          ///< a reversal starts from 0
};

/// "Horizontal" (D / right arrow positive, A / left arrow negative) and "Vertical"
/// (W / up arrow, S / down arrow), with the defaults above.
std::vector<InputAxis> DefaultInputAxes();

}  // namespace engine
