/*
 * Turns trigger entries into score, using a list of part names to count each name once per sensor.
 */
#include "game/modes/mode11/M11_ColliderZombie.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/stage/RaceManager.h"

// Parts are told apart by name alone, so two parts sharing a name score 3 points together, not 6.
bool M11_ColliderZombie::HasScored(const std::string& name) const {
    return std::find(TriggerName.begin(), TriggerName.end(), name) != TriggerName.end();
}

void M11_ColliderZombie::OnTriggerEnter(engine::Collider& other) {
    const engine::SceneObject& part = other.Owner();
    if (!part.CompareTag(kPartTag) || RaceManager::CurrentMode != GameContentModeEnum::Mode11 ||
        HasScored(part.Name()))
        return;
    M11_Manager::SetScore(M11_Manager::score + kPartScore);
    TriggerName.push_back(part.Name());
}
