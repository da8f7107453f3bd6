#pragma once
// One tile of the endless road. When it starts it places figures at the markers of a zombie
// layout (a later layout for each later tile, the last one repeating) and, from the third
// tile on, obstacles at the markers of an obstacle layout, mirrored across the road at random.
// Once the car is 10 m past the tile's start it clones the whole tile at `bornPoint`, where the
// next one goes; once the car is 10 m past `bornPoint` the tile is destroyed, and with it the
// figures, obstacles and layouts it placed.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/NotCopied.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Road : public engine::Component {
public:
    struct State {
        int32_t prefCount = 0;  ///< tiles created since the run started
    };
    static State state;
    static inline int32_t& prefCount = state.prefCount;

    engine::Ref<engine::SceneObject> bornPoint;  ///< where the next tile goes
    engine::Ref<engine::SceneObject> car;
    engine::Ref<engine::SceneObject> zombiePrefab;
    engine::Ref<engine::SceneObject> obstaclePrefab;
    std::vector<engine::Ref<engine::SceneObject>> ZombieSpawnMap;     ///< layouts: children mark figures
    std::vector<engine::Ref<engine::SceneObject>> ObstaclesSpawnMap;  ///< layouts: children mark obstacles
    bool created = false;                                             ///< this tile has cloned the next one

    void OnStart() override;
    void OnUpdate() override;

    /// What this tile placed (layouts, figures, obstacles), for tests and tools.
    const std::vector<engine::Ref<engine::SceneObject>>& Placed() const { return placed_.value; }

private:
    /// Clones `layout` at the tile, then `prefab` at each of the layout's markers.
    engine::SceneObject* PlaceAtMarkers(const engine::SceneObject& layout, const engine::SceneObject& prefab,
                                        bool obstacles);

    engine::NotCopied<std::vector<engine::Ref<engine::SceneObject>>> placed_;
};
