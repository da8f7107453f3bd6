#pragma once
// A loaded scene: its name, its index in the build list and its root objects in order.
// Objects of a scene that is still being built get no lifecycle callbacks until the build
// is complete; then every object is created and enabled before any of them starts.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, bool live);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    /// Position in the build list; -1 for the scene that holds survivors of scene loads.
    int BuildIndex() const { return buildIndex_; }
    /// Objects in a live scene take part in the frame; a scene being built is not live yet.
    bool IsLive() const { return live_; }
    int RootCount() const { return static_cast<int>(roots_.size()); }
    SceneObject* GetRoot(int index) const;
    std::vector<SceneObject*> Roots() const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string name_;
    int buildIndex_;
    bool live_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
