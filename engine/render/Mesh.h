#pragma once
// A triangle mesh as a run-time asset: MeshData with object identity, so renderers, filters
// and colliders can hold it by handle. It outlives scene loads until destroyed.

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/mesh/MeshData.h"

namespace engine {

class Mesh final : public Object, public MeshData {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : Object(std::move(name)) {}
    Mesh(std::string name, MeshData data) : Object(std::move(name)), MeshData(std::move(data)) {}

    std::string_view TypeName() const override { return "Mesh"; }
    std::string_view FullTypeName() const override { return "engine::Mesh"; }
};

}  // namespace engine
