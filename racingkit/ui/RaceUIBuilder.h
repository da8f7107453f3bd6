#pragma once
// The kit's stage UI layout: a screen canvas on `root` with the in-race panel (place, lap,
// time, the race's clock, best lap, drift score, eight standings lines, a pause button), the
// countdown, the results panel (eight lines, restart and exit), the pause panel (resume,
// restart, exit) and the fade image on top. Every piece is handed to `ui`, which sits on
// `root` (a game's own stage UI as well as the kit's). Build it while `root` is inactive, so
// the UI starts with its layout in place.

#include "engine/core/SceneObject.h"

namespace racingkit {

class RaceUI;

struct RaceUIBuilder {
    static constexpr int kStandingLines = 8;
    static void Build(engine::SceneObject& root, RaceUI& ui);
};

}  // namespace racingkit
