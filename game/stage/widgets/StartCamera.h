#pragma once
// The intro camera: at the start of a stage it stands in front of the player's vehicle (at
// `offset` in the vehicle's frame: x right, y up, z forward), looks at it and glides towards
// it along its horizontal view direction, `smoothSpeed` metres each frame, for
// `startCameraLookTime` seconds; then it switches itself off and the player camera on. It
// moves after every frame's updates, so it sees where the vehicle ended up in the frame.
// Sits on the object of its own Camera.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

class StartCamera final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;   ///< the vehicle looked at; none once the intro ends
    float smoothSpeed = 0.125f;                ///< metres per frame along `cameraForward`
    engine::Vector3 offset;                    ///< start place in the vehicle's frame
    float startCameraLookTimer = 0.0f;         ///< seconds of intro left
    float startCameraLookTime = 3.0f;          ///< seconds the intro lasts
    engine::Vector3 cameraForward;             ///< the view direction at the start, levelled (not re-normalised)
    engine::Ref<engine::Camera> playerCamera;  ///< switched off during the intro

    /// Ends the intro: no target, this camera off, the player camera on.
    void SetTargetNull();

    void OnStart() override;
    void OnLateUpdate() override;

    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("SetTargetNull", &StartCamera::SetTargetNull);
    }
};
