/*
 * Builds the scenes that the destruction suites run in and reads back what a fracture leaves
 * behind. The fixture fixes the step length and the random seed, then offers a floor and breakable
 * objects made from a mesh. The free functions start from an object or a mesh and return children,
 * names, world positions or a verdict on the surface. UShape assembles a concave test solid from
 * flat polygons through FaceBuilder, which corrects the winding of each triangle.
 */
#include "tests/destruction/components/DestructionTestSupport.h"

#include <array>

#include "engine/base/Random.h"
#include "engine/core/AssetStore.h"
#include "engine/input/InputPump.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/destruction/geometry/GeometryTestSupport.h"

namespace destruction_test {

using engine::MeshData;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

DestructionFixture::DestructionFixture() {
    // The fixed step must equal the frame length that Steps passes, so that one frame runs exactly
    // one physics step.
    engine->SetFixedDeltaTime(kStep);
    // This is a borrowed pointer into the engine modules, not something the fixture has to free.
    physics = &modules->physics;
    // A constant seed makes random choices repeat from run to run.
    engine::Random::InitState(1234);
}

SceneObject& DestructionFixture::MeshObject(const std::string& name, const MeshData& mesh, Vector3 position,
                                            float mass) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetPosition(position);
    // The box collider below takes its centre and size from the asset's bounds, so it fits meshes
    // that are not centred on their origin, such as UShape.
    engine::Mesh& asset = engine->Assets().Create<engine::Mesh>(name, mesh);
    o.AddComponent<engine::MeshFilter>().SetSharedMesh(&asset);
    o.AddComponent<engine::MeshRenderer>();
    auto& box = o.AddComponent<engine::BoxCollider>();
    box.SetCenter(asset.GetBounds().center);
    box.SetSize(asset.GetBounds().Size());
    // A mass of 0 or less adds no body, which leaves a static object.
    if (mass > 0) o.AddComponent<engine::Rigidbody>().SetMass(mass);
    return o;
}

SceneObject& DestructionFixture::Ground() {
    SceneObject& g = SceneObject::Create("Ground");
    // The slab is 1 thick, so a centre at -0.5 puts its top at exactly 0.
    g.GetTransform().SetPosition({0, -0.5f, 0});
    g.AddComponent<engine::BoxCollider>().SetSize({40, 1, 40});
    return g;
}

const engine::Mesh& MeshOf(const SceneObject& object) {
    // The object must carry a filter with a mesh, as neither pointer is checked. The result refers
    // to the shared asset, so it stays valid only as long as that asset does.
    return *object.GetComponent<engine::MeshFilter>()->SharedMesh();
}

std::vector<SceneObject*> ChildrenOf(const SceneObject& root) {
    std::vector<SceneObject*> out;
    for (int i = 0; i < root.ChildCount(); ++i) out.push_back(root.GetChild(i));
    return out;
}

std::vector<std::string> ChildNames(const SceneObject& root) {
    std::vector<std::string> out;
    for (SceneObject* c : ChildrenOf(root)) out.push_back(c->Name());
    return out;
}

std::vector<Vector3> WorldVertices(const SceneObject& object) {
    std::vector<Vector3> out;
    // Positions keep the mesh's vertex order, and duplicates are kept, so index i matches vertex i
    // of the mesh.
    for (const Vector3& v : MeshOf(object).Vertices()) out.push_back(object.GetTransform().TransformPoint(v));
    return out;
}

std::string ClosedProblem(const MeshData& mesh, double* volume) {
    const geometry_test::SurfaceReport report = geometry_test::CheckClosed(FragmentData(mesh));
    // The volume is written even when a problem is found, so read the returned text before relying
    // on the number.
    if (volume) *volume = report.volume;
    return report.problem;
}

namespace {

// Flat faces with their own vertices, each triangle turned so that it faces `outward`.
struct FaceBuilder {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> indices;

    void Polygon(const std::vector<Vector3>& corners, Vector3 outward) {
        // The offset is taken before the corners are added; the new triangles count from it.
        const auto base = static_cast<uint32_t>(positions.size());
        for (const Vector3& c : corners) {
            positions.push_back(c);
            normals.push_back(outward);
            uv.emplace_back(c.x, c.y);
        }
        // The polygon is cut as a fan from its first corner, which is correct for convex outlines.
        // A quad gives (0, 1, 2) and (0, 2, 3); fewer than three corners give no triangle.
        for (uint32_t k = 1; k + 1 < corners.size(); ++k) {
            std::array<uint32_t, 3> t{base, base + k, base + k + 1};
            const Vector3 n = Vector3::Cross(positions[t[1]] - positions[t[0]], positions[t[2]] - positions[t[0]]);
            // A negative dot product means that the triangle faces away from `outward`; swapping
            // two corners turns it round, so callers may list corners in either direction.
            if (Vector3::Dot(n, outward) < 0) std::swap(t[1], t[2]);
            indices.insert(indices.end(), t.begin(), t.end());
        }
    }
    MeshData Build() {
        MeshData m;
        m.SetVertices(positions);
        m.SetNormals(normals);
        m.SetUV(uv);
        const int count = static_cast<int>(indices.size());
        m.SetIndexBuffer(indices);
        m.SetSubMeshCount(1);
        // The single submesh has to span the whole index list.
        m.SetSubMesh(0, {0, count});
        m.RecalculateBounds();
        return m;
    }
};

}  // namespace

MeshData UShape() {
    // The outline, counter-clockwise in x, y, with every corner that a cap cell uses.
    const std::vector<Vector2> outline{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 3}, {2, 3},
                                       {2, 1}, {1, 1}, {1, 3}, {0, 3}, {0, 1}};
    // The cap in five rectangles: three along the base, one per arm.
    const std::vector<std::array<Vector2, 4>> cells{{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
                                                    {{{1, 0}, {2, 0}, {2, 1}, {1, 1}}},
                                                    {{{2, 0}, {3, 0}, {3, 1}, {2, 1}}},
                                                    {{{0, 1}, {1, 1}, {1, 3}, {0, 3}}},
                                                    {{{2, 1}, {3, 1}, {3, 3}, {2, 3}}}};
    // Points such as (1, 0) and (0, 1) lie on straight sides of the outline. They split the walls
    // where the cap cells meet, so each wall edge matches a cap edge and the surface closes.
    FaceBuilder b;
    for (const auto& cell : cells) {
        for (float z : {0.0f, 1.0f}) {
            std::vector<Vector3> corners;
            for (const Vector2& p : cell) corners.emplace_back(p.x, p.y, z);
            // The same corners serve both caps; the outward direction alone decides their winding.
            b.Polygon(corners, Vector3(0, 0, z == 0.0f ? -1.0f : 1.0f));
        }
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        // The remainder joins the last corner back to the first, so the twelve corners give twelve
        // walls.
        const Vector2 p = outline[i], q = outline[(i + 1) % outline.size()];
        const Vector2 d = q - p;
        // Counter-clockwise outline: the outside is to the right of each edge.
        const Vector3 outward(d.y, -d.x, 0.0f);
        // For the first edge, (0, 0) to (1, 0), d is (1, 0) and the outward direction is (0, -1),
        // straight down. Edges of length 2 need the normalising, because the vector is also stored
        // as the vertex normal.
        b.Polygon({{p.x, p.y, 0}, {q.x, q.y, 0}, {q.x, q.y, 1}, {p.x, p.y, 1}}, outward.Normalized());
    }
    return b.Build();
}

}  // namespace destruction_test
