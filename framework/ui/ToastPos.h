#pragma once
// Where a toast is placed on the screen.

#include <cstdint>

namespace ZEM {

enum class ToastPos : int32_t {
    CENTER = 0,
    TOP = 1,
    TOP_LEFT = 2,
    LEFT = 3,
    BOTTOM_LEFT = 4,
    BOTTOM = 5,
    BOTTOM_RIGHT = 6,
    RIGHT = 7,
    TOP_RIGHT = 8,
};

}  // namespace ZEM
