#pragma once
// The size of a HUD dialog: the window's local scale is the member's value × 0.5.

#include <cstdint>

namespace ZEM {

enum class Scale : int32_t {
    Small = 1,   ///< 0.5
    Middle = 2,  ///< 1.0
    Big = 3,     ///< 1.5
};

}  // namespace ZEM
