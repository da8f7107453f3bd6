/*
 * Supplies the two key-driven axes that each InputState copies into its own list when it is
 * constructed.
 */
#include "engine/input/InputAxis.h"

namespace engine {

std::vector<InputAxis> DefaultInputAxes() {
    return {
        InputAxis{"Horizontal", {KeyCode::D, KeyCode::RightArrow}, {KeyCode::A, KeyCode::LeftArrow}},
        InputAxis{"Vertical", {KeyCode::W, KeyCode::UpArrow}, {KeyCode::S, KeyCode::DownArrow}},
    };
}

}  // namespace engine
