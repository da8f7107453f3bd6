#pragma once
// Names of the menu's mode and level buttons: the menu content names its buttons so, and the
// autoplay bot finds them by these names.

#include <string>

namespace menu_controls {

/// The button choosing mode `mode` (1 … 11).
inline std::string ModeButtonName(int mode) { return "ModeButton" + std::to_string(mode); }
/// The button choosing level `level` (from 0) of mode `mode` and committing the choice.
inline std::string LevelButtonName(int mode, int level) {
    return "LevelButton" + std::to_string(mode) + "-" + std::to_string(level);
}

}  // namespace menu_controls
