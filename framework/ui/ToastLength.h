#pragma once
// The width of a toast's background (not its time on screen): half or all of the toast root.

#include <cstdint>

namespace ZEM {

enum class ToastLength : int32_t {
    LENGTH_SHORT = 2,
    LENGTH_LONG = 3,
};

}  // namespace ZEM
