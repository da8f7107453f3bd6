/*
 * Polls the stage UI every late update and retargets the camera only when the player object
 * differs from the remembered one; a null player changes nothing.
 */
#include "content/stage/StageCamera.h"

#include "racingkit/ui/RaceUI.h"
#include "vehicle/VehicleCamera.h"

namespace content {

void StageCamera::OnLateUpdate() {
    const racingkit::RaceUI* ui = racingkit::RaceUI::instance.Get();
    engine::SceneObject* player = ui ? ui->playerTrans.Get() : nullptr;
    if (!player || player == following_.Get()) return;
    following_ = player;
    if (auto* camera = GetComponent<vehicle::VehicleCamera>()) {
        camera->target = player;
        camera->Snap();
    }
}

}  // namespace content
