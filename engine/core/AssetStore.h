#pragma once
// The engine's assets: run-time ones that code creates (meshes, materials, textures), the
// templates and assets loaded by resource path, and templates under construction. They are
// not scene objects: scene loads leave them alone; Destroy frees a run-time asset.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    /// Takes ownership of a run-time asset; it lives until destroyed or the engine ends.
    template <class T>
    T& Adopt(std::unique_ptr<T> asset) {
        T& ref = *asset;
        owned_.push_back(std::move(asset));
        return ref;
    }
    template <class T, class... A>
    T& Create(A&&... args) {
        return Adopt(std::make_unique<T>(std::forward<A>(args)...));
    }
    /// Frees a run-time asset now; false when this store does not own it.
    bool Free(Object& asset);
    bool Owns(const Object& asset) const;
    size_t OwnedCount() const { return owned_.size(); }

    /// A loaded resource by path (template root or asset), nullptr when not loaded yet.
    Object* FindLoaded(std::string_view path) const;
    void RememberLoaded(std::string path, Object& object);

    /// Keeps a root object that belongs to no scene (a template or one being cloned).
    void AdoptTemplate(std::unique_ptr<SceneObject> root);
    /// Gives a template root back to the caller (to destroy or re-parent it).
    std::unique_ptr<SceneObject> ReleaseTemplate(SceneObject& root);

    /// Frees everything (engine shutdown).
    void Clear();

private:
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    std::unordered_map<std::string, Ref<Object>> loaded_;
};

}  // namespace engine
