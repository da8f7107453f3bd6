/*
 * Gives a filter its own copy of its mesh on first request and puts that copy in place of the
 * shared one.
 */
#include "engine/render/MeshFilter.h"

#include <memory>
#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"

namespace engine {

Mesh* MeshFilter::GetMesh() {
    Mesh* shared = mesh_.Get();
    // True once mesh_ is the copy made below; setting another shared mesh leads to a new copy.
    if (shared && instance_.value == shared) return shared;
    auto copy = shared ? std::make_unique<Mesh>(*shared) : std::make_unique<Mesh>();
    copy->SetName((shared ? shared->Name() : std::string()) + " Instance");
    Mesh& instance = Engine::Current().Assets().Adopt(std::move(copy));
    instance_.value = Ref<Mesh>(&instance);
    mesh_ = Ref<Mesh>(&instance);
    return &instance;
}

}  // namespace engine
