#pragma once
// The circular minimap: its radius is half the width of the map disc. It keeps the player's
// vehicle it found when it started (after a Mode 11 car change it stays on the old one).

#include "game/stage/widgets/MiniMap.h"

class MiniMapWnd final : public MiniMap {
protected:
    float RadiusOf(const engine::RectTransform& background) const override;
};
