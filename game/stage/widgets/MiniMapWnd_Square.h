#pragma once
// The square minimap: its radius is half the smaller side of the map square (the AI marker is
// still held to a circle), and it follows the player's new vehicle after a Mode 11 car change.

#include "engine/core/Transform.h"
#include "game/stage/widgets/MiniMap.h"

class MiniMapWnd_Square final : public MiniMap {
public:
    /// The map follows `t` from now on (the Mode 11 car-selected event).
    void PlayerRefresh(engine::Transform& t);

    void OnStart() override;

protected:
    float RadiusOf(const engine::RectTransform& background) const override;
};
