/*
 * Records one pose per racing step, keeps the recording when its lap beats the best, and plays the
 * best back by index. OnFixedUpdate deals with a finished lap first, then stores the current pose,
 * then moves the ghost. OnDestroy removes only a ghost that BuildGhost made.
 */
#include "racingkit/race/GhostVehicle.h"

#include "engine/core/Objects.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "racingkit/race/RaceManager.h"

namespace racingkit {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

void GhostVehicle::OnStart() {
    if (!ghost) BuildGhost();
    if (ghost) ghost->SetActive(!best_.empty());
}

void GhostVehicle::BuildGhost() {
    SceneObject& root = SceneObject::Create(Owner().Name() + " Ghost");
    const engine::Transform& car = GetTransform();
    root.GetTransform().SetPositionAndRotation(car.Position(), car.Rotation());
    // The copies all hang directly under one root, so each pose is worked out relative to the car,
    // not to the part's own parent.
    const Quaternion toCar = Quaternion::Inverse(car.Rotation());
    for (auto* renderer : Owner().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        auto* filter = renderer->GetComponent<engine::MeshFilter>();
        if (!filter || !filter->SharedMesh()) continue;
        const engine::Transform& part = renderer->GetTransform();
        SceneObject& copy = SceneObject::Create(renderer->Owner().Name(), root);
        copy.GetTransform().SetLocalPosition(car.InverseTransformPoint(part.Position()));
        copy.GetTransform().SetLocalRotation(toCar * part.Rotation());
        copy.GetTransform().SetLocalScale(part.LossyScale());
        copy.AddComponent<engine::MeshFilter>().SetSharedMesh(filter->SharedMesh());
        copy.AddComponent<engine::MeshRenderer>().SetSharedMaterials(renderer->SharedMaterials());
    }
    ghost = &root;
    ownsGhost_.value = true;
}

void GhostVehicle::OnFixedUpdate() {
    const RaceManager* race = RaceManager::instance.Get();
    const Racer* racer = GetComponent<Racer>();
    if (!race || !racer || race->_raceState != RaceState::Racing || !racer->Racing()) return;

    const auto& laps = racer->progress.LapTimes();
    // A grown lap count marks the end of a lap; this step's pose then opens the next recording.
    if (lapsSeen_ < static_cast<int>(laps.size())) {
        const float time = laps.back();
        lapsSeen_ = static_cast<int>(laps.size());
        if (best_.empty() || time < bestTime_) {
            best_ = std::move(current_);
            bestTime_ = time;
        }
        // Needed after the move too, since a moved-from vector has unspecified contents.
        current_.clear();
        replay_ = 0;
        if (ghost) ghost->SetActive(true);
    }

    const engine::Transform& t = GetTransform();
    current_.push_back({t.Position(), t.Rotation()});
    if (!best_.empty() && ghost) {
        // On a slower lap the ghost waits at its last pose: with 500 poses, replay step 600 still
        // reads index 499.
        const Pose& p = best_[replay_ < best_.size() ? replay_ : best_.size() - 1];
        ghost->GetTransform().SetPositionAndRotation(p.position, p.rotation);
        ++replay_;
    }
}

void GhostVehicle::OnDestroy() {
    if (ownsGhost_.value && ghost) engine::Destroy(ghost.Get());
}

}  // namespace racingkit
