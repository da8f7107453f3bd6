/*
 * Runs a one-shot intro: OnStart places the camera and switches the player camera off,
 * OnLateUpdate moves it until the timer runs out, and SetTargetNull hands the view back. `target`
 * doubles as the running flag, so clearing it stops the updates.
 */
#include "game/stage/widgets/StartCamera.h"

#include "engine/core/Objects.h"
#include "engine/core/Time.h"

void StartCamera::OnStart() {
    if (target) return;
    engine::SceneObject* player = engine::FindWithTag("Player");
    if (!player) return;
    target = player;
    if (playerCamera) playerCamera->SetEnabled(false);
    const engine::Transform& t = player->GetTransform();
    engine::Transform& self = GetTransform();
    self.SetPosition(t.Position() + t.Forward() * offset.z + t.Right() * offset.x + t.Up() * offset.y);
    self.LookAt(t.Position());
    startCameraLookTimer = startCameraLookTime;
    cameraForward = self.Forward();
    // Dropping the height shortens the vector: a view pitched down by 60 degrees glides at half of
    // `smoothSpeed`.
    cameraForward.y = 0.0f;
}

void StartCamera::OnLateUpdate() {
    const engine::SceneObject* t = target.Get();
    if (!t) return;
    engine::Transform& self = GetTransform();
    self.LookAt(t->GetTransform().Position());
    startCameraLookTimer -= engine::Time::DeltaTime();
    self.SetPosition(self.Position() + cameraForward * smoothSpeed);
    if (startCameraLookTimer <= 0.0f) SetTargetNull();
}

void StartCamera::SetTargetNull() {
    target = nullptr;
    if (auto* own = GetComponent<engine::Camera>()) own->SetEnabled(false);
    if (playerCamera) playerCamera->SetEnabled(true);
}
