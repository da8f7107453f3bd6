#pragma once
// The stage HUD's "back on the course" action: it puts the player's vehicle 2 m above the
// nearest reset point along the course, turned the way that point faces (velocities are left
// as they are). Bound to a HUD control.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CustomHUD final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;                   ///< cache of the player's vehicle
    std::vector<engine::Ref<engine::SceneObject>> transforms;  ///< reset points along the course

    /// The player's vehicle: the cache, looked up again by the tag "Player" when it is
    /// absent or destroyed; nullptr when there is none.
    engine::SceneObject* Player();
    /// The reset action. The nearest point is found by the local positions; of points equally
    /// near, the one listed first wins.
    void TheVehicleIsBackInPlace();

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("TheVehicleIsBackInPlace", &CustomHUD::TheVehicleIsBackInPlace);
    }
};
