#pragma once
// Builds a race track from a TrackLayout: a flat triangle-mesh ground (collider and
// renderer), the road drawn on it, the checkpoint gates, the opponents' closed waypoint loop
// and the grid slots, each group under a container object the stage manager reads. Stage
// content and tests build their tracks with it; Attach hands the containers to a manager.
//
//   Track (root)
//     Ground      MeshCollider (triangles) + MeshFilter + MeshRenderer
//     Road        MeshFilter + MeshRenderer (drawn 2 cm above the ground, no collider)
//     Checkpoints Checkpoint 0 (the start and finish line) … N−1
//     Waypoints   Waypoint 0 … M−1 (the last leads back to the first)
//     Spawnpoints Slot 0 … (behind the start line, facing the way to drive)
//     TimeTrialStart

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "racingkit/track/TrackLayout.h"

namespace racingkit {

class RaceManager;

struct BuiltTrack {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::SceneObject> ground;
    engine::Ref<engine::SceneObject> road;
    engine::Ref<engine::SceneObject> checkpoints;
    engine::Ref<engine::SceneObject> waypoints;
    engine::Ref<engine::SceneObject> spawnpoints;
    engine::Ref<engine::SceneObject> timeTrialStart;
};

class TrackBuilder {
public:
    TrackBuilder() = delete;

    /// Builds the track in the active scene (or under `parent`); nothing (logged, with the
    /// fields at fault) for a layout that fails its checks.
    static std::optional<BuiltTrack> Build(const TrackLayout& layout, engine::SceneObject* parent = nullptr);
    /// Sets the manager's spawn-point, checkpoint and waypoint containers and time-trial start.
    static void Attach(RaceManager& manager, const BuiltTrack& track);

    /// The centre line `distance` metres along the loop (any distance; it wraps).
    static engine::Vector3 PointAt(const TrackLayout& layout, float distance);
    /// Unit direction of travel there.
    static engine::Vector3 HeadingAt(const TrackLayout& layout, float distance);
    /// Whether that stretch is one of the turns.
    static bool InTurn(const TrackLayout& layout, float distance);
};

}  // namespace racingkit
