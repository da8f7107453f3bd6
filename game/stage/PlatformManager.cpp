/*
 * Keeps one holder alive across scene loads through the shared Instance reference.
 */
#include "game/stage/PlatformManager.h"

#include "engine/base/ProcessState.h"
#include "engine/core/Objects.h"

PlatformManager::State PlatformManager::state;

namespace {
const engine::ClassStateReset kReset{"PlatformManager", PlatformManager::state};
}  // namespace

void PlatformManager::OnCreate() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(Owner());
        // Returning here keeps the duplicate from replacing Instance or being carried across scene
        // loads.
        return;
    }
    Instance = this;
    engine::KeepAcrossSceneLoads(Owner());
}
