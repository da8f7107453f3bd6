#pragma once
// The kit's stage UI layout: a screen canvas on `root` with the in-race panel (a card with
// place and lap, a card of eight standings lines below it, the clock with race time, the
// race's own clock, best lap and drift score in the top middle as "RacePanel/Clock", a pause
// button left of the top-right corner, which stays free for the game's map), the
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
