/*
 * Looks up both vehicles and the map radius once at start, then turns world positions into marker
 * positions on each update. The player's position is the origin for the AI marker, so an update
 * without a player leaves both markers where they are. The AI lookup is repeated while it has no
 * result, before that check.
 */
#include "game/stage/widgets/MiniMap.h"

#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Turns a marker about the screen axis by minus its vehicle's yaw.
void TurnMarker(engine::Image& icon, const engine::SceneObject& vehicle) {
    icon.GetTransform().SetLocalRotation(
        engine::Quaternion::Euler(0.0f, 0.0f, -vehicle.GetTransform().EulerAngles().y));
}

void PlaceMarker(engine::Image& icon, Vector2 offset) {
    if (auto* rect = icon.GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(offset);
}

}  // namespace

void MiniMap::OnStart() {
    player = engine::FindWithTag("Player");
    FindAI();
    if (miniMapBackground)
        if (const auto* rect = miniMapBackground->GetComponent<engine::RectTransform>()) mapRadius = RadiusOf(*rect);
}

void MiniMap::FindAI() {
    ai = engine::FindWithTag("AviodAI");
    // Runs on success as well as failure, so the same call brings the marker back once a vehicle
    // turns up.
    if (aiIcon) aiIcon->Owner().SetActive(ai.Get() != nullptr);
}

Vector2 MiniMap::MarkerOffset(Vector2 offsetWorldXZ) const {
    Vector2 offset = offsetWorldXZ * mapScale;
    const float length = offset.Magnitude();
    // Shrinking both axes alike keeps the direction: scaled offset (180, 240) has length 300, so
    // radius 100 gives (60, 80).
    if (length > mapRadius) offset = offset * (mapRadius / length);
    return offset;
}

void MiniMap::OnUpdate() {
    if (!ai) FindAI();
    const engine::SceneObject* p = player.Get();
    if (!p) return;
    const Vector3 position = p->GetTransform().Position();
    if (const engine::SceneObject* a = ai.Get()) PlaceAI(*a, position);
    if (playerIcon) {
        PlaceMarker(*playerIcon, Vector2::Zero);
        TurnMarker(*playerIcon, *p);
    }
}

void MiniMap::PlaceAI(const engine::SceneObject& aiObject, Vector3 playerPosition) {
    if (!aiIcon) return;
    const Vector3 at = aiObject.GetTransform().Position();
    PlaceMarker(*aiIcon, MarkerOffset({at.x - playerPosition.x, at.z - playerPosition.z}));
    TurnMarker(*aiIcon, aiObject);
}
