#pragma once
// When ShowAdHelper shows its advertisement.

#include <cstdint>

namespace ZEM::AdFrame {

enum class WhenShow : int32_t {
    OnEnable = 0,          ///< when the object is enabled
    OnButtonClick = 1,     ///< when its button is clicked
    OnToggleChangeOn = 2,  ///< when its toggle is switched on
    OnDisable = 3,         ///< when the object is disabled
};

}  // namespace ZEM::AdFrame
