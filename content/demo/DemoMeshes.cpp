/*
 * Builds each prop by adding coloured boxes, spheres, cylinders or a plane to one MeshBuilder, so
 * a prop is a single mesh whatever its number of parts. The functions return plain mesh data with
 * no scene object behind it; AddMeshObject then turns such data into an asset and hangs it on an
 * object. Origins differ: road and verge start at x = 0, while a wall is centred on its object in
 * x.
 */
#include "content/demo/DemoMeshes.h"

#include <string>

#include "engine/core/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMeshes.h"

namespace content {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::procedural::MeshBuilder;

namespace {
constexpr Color kFur{0.55f, 0.38f, 0.22f, 1.0f};
constexpr Color kRot{0.42f, 0.52f, 0.28f, 1.0f};  // the zombie's mouldy patches
constexpr Color kMuzzle{0.86f, 0.74f, 0.56f, 1.0f};
constexpr Color kEye{0.8f, 0.05f, 0.05f, 1.0f};
constexpr Color kWhite{0.95f, 0.95f, 0.95f, 1.0f};
}  // namespace

void AddMeshObject(engine::SceneObject& o, engine::MeshData mesh, std::string_view materialPath) {
    // The mesh becomes an asset of the current engine, named after the object, so an engine must
    // be running. The filter gets a pointer to it, while the material comes from the registry by
    // path.
    auto& asset = engine::Engine::Current().Assets().Create<engine::Mesh>(o.Name(), std::move(mesh));
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&asset);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Resources::Load<engine::Material>(materialPath));
}

// The shift by half the length moves the centred plane to x = 0..length. The texture repeats
// length / width times along the road, which keeps its proportions: 40 by 10 gives 4 repeats.
engine::MeshData RoadSurfaceMesh(float length, float width) {
    // The road texture runs along v; turned a quarter about y, v runs along x.
    return MeshBuilder()
        .SetTransform(
            engine::Matrix4x4::TRS({length * 0.5f, 0.0f, 0.0f}, engine::Quaternion::Euler(0, 90, 0), Vector3::One))
        .Plane({width, length}, Color::White, {1.0f, length / width})
        .Build();
}

// The texture repeats once every 8 units both ways. The offset of side * width / 2 puts the inner
// edge on z = 0, so the caller places the object at that edge.
engine::MeshData VergeMesh(float length, float width, float side) {
    return MeshBuilder()
        .Plane({length, width}, Color::White, {length / 8.0f, width / 8.0f}, {length * 0.5f, 0.0f, side * width * 0.5f})
        .Build();
}

engine::MeshData WallMesh(float length, float height, float thickness) {
    MeshBuilder b;
    b.Box({length, height, thickness}, {0.72f, 0.72f, 0.7f, 1.0f}, {0.0f, height * 0.5f, 0.0f});
    // A red and white band along the top.
    const int blocks = static_cast<int>(length / 2.0f);
    // The blocks stretch to fill the wall exactly: length 5 gives 2 blocks of 2.5, centred at
    // -1.25 and 1.25, red first. Below length 2 there are no blocks and the division is never
    // reached. The extra 0.02 of thickness lifts the band 0.01 off each side face, so the two
    // don't flicker against each other.
    for (int i = 0; i < blocks; ++i) {
        const float x = -length * 0.5f + (i + 0.5f) * (length / blocks);
        b.Box({length / blocks, 0.2f, thickness + 0.02f}, i % 2 ? kWhite : Color{0.8f, 0.1f, 0.08f, 1.0f},
              {x, height - 0.1f, 0.0f});
    }
    return b.Build();
}

engine::MeshData TeddyMesh() {
    MeshBuilder b;
    b.Box({0.24f, 0.6f, 0.26f}, kFur, {-0.16f, 0.3f, 0.0f}).Box({0.24f, 0.6f, 0.26f}, kRot, {0.16f, 0.3f, 0.0f});
    b.Sphere(0.36f, 12, 8, kFur, {0.0f, 0.95f, 0.0f}).Sphere(0.22f, 10, 6, kMuzzle, {0.0f, 0.92f, 0.2f});
    // Arms held out ahead, as zombies do.
    b.Box({0.16f, 0.16f, 0.6f}, kFur, {-0.38f, 1.12f, 0.3f}).Box({0.16f, 0.16f, 0.6f}, kRot, {0.38f, 1.12f, 0.3f});
    b.Sphere(0.28f, 12, 8, kFur, {0.0f, 1.5f, 0.0f}).Sphere(0.12f, 8, 6, kMuzzle, {0.0f, 1.45f, 0.24f});
    b.Sphere(0.1f, 8, 6, kRot, {-0.22f, 1.76f, 0.0f}).Sphere(0.1f, 8, 6, kFur, {0.22f, 1.76f, 0.0f});
    // The eye centres lie about 0.27 from the head's centre, just under its radius of 0.28, so
    // most of the front half of each eye shows.
    b.Sphere(0.05f, 6, 4, kEye, {-0.1f, 1.58f, 0.24f}).Sphere(0.05f, 6, 4, kEye, {0.1f, 1.58f, 0.24f});
    return b.Build();
}

engine::MeshData DrumMesh(float radius, float length, Vector3 center) {
    MeshBuilder b;
    b.Cylinder(radius, length, 16, {0.82f, 0.12f, 0.08f, 1.0f}, {0.3f, 0.3f, 0.32f, 1.0f}, engine::procedural::Axis::Y,
               center);
    // For a length of 1.4 the bands sit 0.35 either side of the centre, each 0.168 high, and stand
    // 0.01 proud of the drum.
    for (float y : {-0.25f, 0.25f})
        b.Cylinder(radius + 0.01f, length * 0.12f, 16, kWhite, kWhite, engine::procedural::Axis::Y,
                   center + Vector3(0.0f, y * length, 0.0f));
    return b.Build();
}

// A round part takes its radius from size.x alone; size.z only sets how far forward the eye sits.
engine::MeshData RagdollPartMesh(Vector3 size, bool round) {
    MeshBuilder b;
    if (round)
        b.Sphere(size.x * 0.5f, 12, 8, kFur).Sphere(0.05f, 6, 4, kEye, {-0.1f, 0.06f, size.z * 0.45f});
    else
        b.Box(size, kFur);
    return b.Build();
}

}  // namespace content
