/*
 * Writes one log line when the component starts and another when it is destroyed, reading scene
 * and time from engine-wide state, so it keeps no fields of its own.
 */
#include "content/scenes/BootProbe.h"

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/base/TextForm.h"
#include "engine/core/Time.h"

namespace content {

void BootProbe::OnStart() {
    engine::Log::Info(engine::Format("Scene {0} (build index {1}) is running", engine::SceneManager::ActiveSceneName(),
                                     engine::SceneManager::ActiveSceneIndex()));
}

void BootProbe::OnDestroy() {
    // Nothing is subtracted here: both figures are the engine's own counters at this moment.
    engine::Log::Info(engine::Format("Scene {0} ends after {1} frames, {2} s of game time",
                                     engine::SceneManager::ActiveSceneName(), engine::Time::FrameCount(),
                                     engine::FormatFixed(engine::Time::GameTime(), 2)));
}

}  // namespace content
