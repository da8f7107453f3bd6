#pragma once
// What the two minimaps share (MiniMapWnd, circular, and MiniMapWnd_Square): the player's
// vehicle always sits at the centre, the first fleeing AI vehicle (tagged "AviodAI") is placed
// by its offset from the player, world x and z onto map x and y at `mapScale` UI units per
// metre, held to `mapRadius` from the centre (a circle, also on the square map), and both
// markers turn against their vehicle's heading. Every frame.
//
// The AI marker is hidden while there is no "AviodAI" object; fugitives spawned after the map
// started (or a new one after the first was destroyed) are looked for again each frame.
// Markers are placed by their anchored position, so they sit anchored at the map's centre.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"

class MiniMap : public engine::Component {
public:
    engine::Ref<engine::SceneObject> player;  ///< the player's vehicle (tagged "Player")
    engine::Ref<engine::SceneObject> ai;      ///< the first "AviodAI" object, or none
    engine::Ref<engine::Image> miniMapBackground;
    engine::Ref<engine::Image> playerIcon;
    engine::Ref<engine::Image> aiIcon;
    float mapScale = 1.0f;   ///< map units (UI pixels) per world unit
    float mapRadius = 0.0f;  ///< largest marker offset from the centre (from the background)

    /// Where the AI marker goes for an AI at `offsetWorldXZ` (world x, z) from the player:
    /// scaled by `mapScale` and held to `mapRadius`.
    engine::Vector2 MarkerOffset(engine::Vector2 offsetWorldXZ) const;

    void OnStart() override;
    void OnUpdate() override;

protected:
    MiniMap() = default;
    MiniMap(const MiniMap&) = default;
    /// The largest marker offset the background allows.
    virtual float RadiusOf(const engine::RectTransform& background) const = 0;

private:
    void FindAI();
    void PlaceAI(const engine::SceneObject& aiObject, engine::Vector3 playerPosition);
};
