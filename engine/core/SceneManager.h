#pragma once
// Scene loading as game code calls it. Loads take effect at the end of the frame; objects not
// kept across scene loads are disabled and destroyed, then the new scene's objects are
// created and enabled, and they start on the next frame.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

struct SceneManager {
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) {
        return Engine::Current().LoadSceneAsync(buildIndex);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
        return Engine::Current().LoadSceneAsync(name);
    }
    static Scene& ActiveScene() { return Engine::Current().ActiveScene(); }
    static int ActiveSceneIndex() { return ActiveScene().BuildIndex(); }
    static const std::string& ActiveSceneName() { return ActiveScene().Name(); }
    static int SceneCountInBuildList() { return Engine::Current().BuildListSize(); }
};

}  // namespace engine
