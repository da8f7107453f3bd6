#pragma once
// One vertex of a piece: position, normal and first texture coordinate, laid out exactly as
// the interleaved vertex stream of every mesh the slicer builds (32 bytes, no gaps).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

struct MeshVertex {
    engine::Vector3 position;  ///< local-space position
    engine::Vector3 normal;    ///< vertex normal
    engine::Vector2 uv;        ///< first texture coordinate channel

    MeshVertex() = default;
    /// Vertex at `position` with zero normal and texture coordinate.
    explicit MeshVertex(engine::Vector3 position_) : position(position_) {}
    MeshVertex(engine::Vector3 position_, engine::Vector3 normal_, engine::Vector2 uv_)
        : position(position_), normal(normal_), uv(uv_) {}

    /// Exact equality of the positions only (0 equals -0, NaN equals nothing); normal and
    /// texture coordinate are ignored.
    bool operator==(const MeshVertex& o) const { return position == o.position; }

    /// Hash of the position: h(x) ^ (h(y) << 2) ^ (h(z) >> 2), arithmetic shift, h being the
    /// float's hash. Consistent with operator==.
    int32_t GetHashCode() const;

    /// "Position = (x, y, z), Normal = (x, y, z), UV = (u, v)".
    std::string ToString() const;
};

static_assert(sizeof(MeshVertex) == 32, "MeshVertex is the 32-byte vertex layout");
static_assert(offsetof(MeshVertex, normal) == 12 && offsetof(MeshVertex, uv) == 24,
              "MeshVertex fields follow each other without gaps");

template <>
struct std::hash<MeshVertex> {
    size_t operator()(const MeshVertex& v) const noexcept {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
