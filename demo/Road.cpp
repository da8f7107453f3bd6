/*
 * Lays the road as a chain in which each tile makes its successor and later removes itself.
 * OnStart furnishes the tile by the static count, which picks the zombie layout and decides on
 * obstacles; OnUpdate compares the car's x with the tile's and raises that count after cloning.
 * placed_ refers to each object the tile created, so that they can be destroyed along with it.
 */
#include "demo/Road.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

Road::State Road::state;
namespace {
const engine::ClassStateReset kReset{"Road", Road::state};

/// Nodes of a tree, the root included.
int NodeCount(const SceneObject& o) {
    int n = 1;
    for (int i = 0; i < o.ChildCount(); ++i) n += NodeCount(*o.GetChild(i));
    return n;
}
}  // namespace

void Road::OnStart() {
    const int layouts = static_cast<int>(ZombieSpawnMap.size());
    if (layouts > 0 && zombiePrefab) {
        // Clamped so that later tiles reuse the last layout: with 3 layouts, counts 0, 1, 2, 3
        // pick 0, 1, 2, 2.
        if (const SceneObject* layout =
                ZombieSpawnMap[static_cast<size_t>(engine::Mathf::Clamp(prefCount, 0, layouts - 1))].Get())
            PlaceAtMarkers(*layout, *zombiePrefab, false);
    } else {
        engine::Log::Warning("Road: no zombie layouts or figure template; the tile stays empty", Owner().Name());
    }
    if (prefCount >= 2) {
        if (ObstaclesSpawnMap.size() >= 2 && ObstaclesSpawnMap[1] && obstaclePrefab)
            PlaceAtMarkers(*ObstaclesSpawnMap[1], *obstaclePrefab, true);
        else
            engine::Log::Warning("Road: no second obstacle layout or obstacle template", Owner().Name());
    }
}

SceneObject* Road::PlaceAtMarkers(const SceneObject& layoutTemplate, const SceneObject& prefab, bool obstacles) {
    const Vector3 at = GetTransform().Position();
    SceneObject& layout = engine::Instantiate(layoutTemplate, at, layoutTemplate.GetTransform().Rotation());
    placed_.value.emplace_back(&layout);
    // Mirroring comes before the markers are read, so that their world positions already lie on
    // the mirrored side.
    if (obstacles)
        layout.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, engine::Random::Range(0, 2) == 0 ? 1.0f : -1.0f));
    // Counts nested nodes too, so it can exceed the number of direct children; a flat layout of 5
    // markers gives 6 - 1 = 5.
    const int markers = NodeCount(layout) - 1;
    for (int i = 0; i < markers; ++i) {
        const SceneObject* marker = layout.GetChild(i);
        if (!marker) break;  // markers nested deeper than one level are not used
        const Vector3 p = marker->GetTransform().Position();
        if (obstacles) {
            placed_.value.emplace_back(&engine::Instantiate(prefab, p, Quaternion::Euler(90.0f, 0.0f, 0.0f)));
        } else {
            SceneObject& figure = engine::Instantiate(prefab, p, prefab.GetTransform().Rotation());
            figure.GetTransform().Rotate(Vector3::Up, static_cast<float>(engine::Random::Range(220, 310)),
                                         engine::Transform::Space::World);
            placed_.value.emplace_back(&figure);
        }
    }
    return &layout;
}

void Road::OnUpdate() {
    if (!car) return;
    const float carX = car->GetTransform().Position().x;
    // With the tile at x = 100 and bornPoint at 150, the clone is made past 110 and the tile goes
    // past 160.
    if (carX - GetTransform().Position().x > 10.0f && !created && bornPoint) {
        SceneObject& next =
            engine::Instantiate(Owner(), bornPoint->GetTransform().Position(), GetTransform().Rotation());
        next.SetName(Owner().Name());  // every tile keeps the tile's name, not a growing chain of suffixes
        if (Road* road = next.GetComponent<Road>()) road->car = car;
        // Set only after cloning, since a clone that copied true would never make a successor and
        // the road would end.
        created = true;
        prefCount += 1;
    }
    if (bornPoint && carX - bornPoint->GetTransform().Position().x > 10.0f) {
        for (const auto& placed : placed_.value)
            if (placed && !placed->IsPendingDestroy()) engine::Destroy(placed.Get());
        engine::Destroy(Owner());
    }
}
