#pragma once
// Keeps the stage's follow camera on the player's current vehicle: whenever the stage UI's
// `playerTrans` changes (a spawn, a Mode 11 car change) the camera's target becomes it and
// the camera jumps behind it. Sits on the camera object before its VehicleCamera.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace content {

class StageCamera : public engine::Component {
public:
    void OnLateUpdate() override;

private:
    engine::Ref<engine::SceneObject> following_;
};

}  // namespace content
