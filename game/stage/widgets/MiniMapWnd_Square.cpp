/*
 * Adds to the shared minimap a change of followed vehicle during play.
 */
#include "game/stage/widgets/MiniMapWnd_Square.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "game/stage/ModeHooks.h"

void MiniMapWnd_Square::OnStart() {
    MiniMap::OnStart();
    ModeHooks::Current().OnMode11CarSelected(*this, [this](engine::Transform& t) { PlayerRefresh(t); });
}

void MiniMapWnd_Square::PlayerRefresh(engine::Transform& t) { player = &t.Owner(); }

float MiniMapWnd_Square::RadiusOf(const engine::RectTransform& background) const {
    // The smaller side keeps the circle inside the map: 200 by 160 gives 80.
    return std::min(background.Width(), background.Height()) * 0.5f;
}
