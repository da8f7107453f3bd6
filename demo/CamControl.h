#pragma once
// Eases the camera into place on the camera rig: toward `normPos` while the run goes on,
// faster the longer it has run, and after game over slowly up toward `topPos`, the view from
// above. Runs every physics step, like the car that moves the rig.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CamControl : public engine::Component {
public:
    engine::Ref<engine::SceneObject> normPos;  ///< the view while driving
    engine::Ref<engine::SceneObject> topPos;   ///< the view after game over
    float timer = 0.0f;                        ///< seconds of physics steps so far

    void OnFixedUpdate() override;
};
