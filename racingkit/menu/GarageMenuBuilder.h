#pragma once
// The kit's garage layout: a screen canvas on `root` with the balance, the vehicle, track
// and customisation panels (one colour button per entry of the menu's `colours`, one rim
// button per rim set), the buy button shared by the three, the loading panel with its bar,
// and the confirmation panel on top. Every piece is handed to `menu`, which sits on `root`.
// Build it while `root` is inactive and fill the menu's lists before activating it: the
// garage reads its settings when it is created.

#include "engine/core/SceneObject.h"

namespace racingkit {

class GarageMenu;

struct GarageMenuBuilder {
    static void Build(engine::SceneObject& root, GarageMenu& menu);
};

}  // namespace racingkit
