/*
 * Activates the one group whose index equals the manager's level and deactivates the others at
 * start.
 */
#include "game/modes/mode11/M11_ZombieManager.h"

#include "game/modes/mode11/M11_Manager.h"

void M11_ZombieManager::OnStart() {
    for (size_t i = 0; i < zombieList.size(); ++i)
        if (engine::SceneObject* group = zombieList[i].Get()) group->SetActive(static_cast<int>(i) == M11_Manager::level);
}
