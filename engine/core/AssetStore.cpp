/*
 * Holds two owning lists, run-time assets and templates, beside a path index that owns nothing.
 * Ownership enters through the adopt calls and leaves through Free, ReleaseTemplate or Clear.
 */
#include "engine/core/AssetStore.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

namespace engine {

AssetStore::AssetStore() = default;
AssetStore::~AssetStore() { Clear(); }

bool AssetStore::Free(Object& asset) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &asset; });
    if (it == owned_.end()) return false;
    // Taken out of the list before it is destroyed at return, so a destructor that calls back into
    // the store finds a consistent list without this asset.
    auto doomed = std::move(*it);
    owned_.erase(it);
    return true;
}

bool AssetStore::Owns(const Object& asset) const {
    return std::any_of(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &asset; });
}

Object* AssetStore::FindLoaded(std::string_view path) const {
    auto it = loaded_.find(std::string(path));
    return it == loaded_.end() ? nullptr : it->second.Get();
}

// Stores a weak handle, so an entry does not keep its object alive; a repeated path replaces the
// earlier entry.
void AssetStore::RememberLoaded(std::string path, Object& object) { loaded_[std::move(path)] = Ref<Object>(&object); }

void AssetStore::AdoptTemplate(std::unique_ptr<SceneObject> root) {
    if (root) templates_.push_back(std::move(root));
}

std::unique_ptr<SceneObject> AssetStore::ReleaseTemplate(SceneObject& root) {
    auto it = std::find_if(templates_.begin(), templates_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == templates_.end()) return nullptr;
    auto owned = std::move(*it);
    templates_.erase(it);
    return owned;
}

// Removes each element from its list before destroying it, as Free does.
void AssetStore::Clear() {
    // Templates may hold handles to assets; handles are weak, so the order is free.
    while (!templates_.empty()) {
        auto t = std::move(templates_.back());
        templates_.pop_back();
    }
    while (!owned_.empty()) {
        auto a = std::move(owned_.back());
        owned_.pop_back();
    }
    loaded_.clear();
}

}  // namespace engine
