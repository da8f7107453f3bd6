/*
 * Tests a ray against the triangles of a mesh in world space and keeps the nearest hit on an outer
 * side. It walks the whole index buffer, whatever the submesh, and transforms corners as it goes,
 * so the cost grows with the triangle count.
 */
#include "decal/MeshRaycast.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace decal {

using engine::Vector3;

std::optional<MeshHit> RaycastMesh(const engine::SceneObject& target, const engine::Ray& ray, float maxDistance) {
    auto* filter = target.GetComponent<engine::MeshFilter>();
    const engine::Mesh* mesh = filter ? filter->SharedMesh() : nullptr;
    if (!mesh) return std::nullopt;
    const engine::Matrix4x4& toWorld = target.GetTransform().LocalToWorldMatrix();
    const Vector3 cx = toWorld.MultiplyVector(Vector3::Right), cy = toWorld.MultiplyVector(Vector3::Up),
                  cz = toWorld.MultiplyVector(Vector3::Forward);
    // Negative for a mirroring transform, which reverses the winding; without it such an object
    // would be hit on its inner sides.
    const float handedness = Vector3::Dot(Vector3::Cross(cx, cy), cz) < 0.0f ? -1.0f : 1.0f;
    const auto& v = mesh->Vertices();
    const auto& uv = mesh->UV();
    const auto& idx = mesh->IndexBuffer();
    std::optional<MeshHit> best;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const uint32_t ia = idx[t], ib = idx[t + 1], ic = idx[t + 2];
        if (ia >= v.size() || ib >= v.size() || ic >= v.size()) continue;
        const Vector3 a = toWorld.MultiplyPoint3x4(v[ia]), b = toWorld.MultiplyPoint3x4(v[ib]),
                      c = toWorld.MultiplyPoint3x4(v[ic]);
        const Vector3 e1 = b - a, e2 = c - a;
        const Vector3 outward = Vector3::Cross(e1, e2) * handedness;
        if (!(Vector3::Dot(outward, ray.direction) < 0.0f)) continue;  // seen from behind, or no area
        // Möller–Trumbore.
        const Vector3 p = Vector3::Cross(ray.direction, e2);
        const float det = Vector3::Dot(e1, p);
        // A determinant near zero means the ray runs almost within the triangle's plane, and
        // dividing by it would blow up. The absolute value is needed because front faces of a
        // mirrored object give a negative one.
        if (std::fabs(det) < 1e-12f) continue;
        const float inv = 1.0f / det;
        const Vector3 s = ray.origin - a;
        // bu and bv are the weights of corners b and c; corner a gets the rest, so 0.25 and 0.25
        // leave it 0.5.
        const float bu = Vector3::Dot(s, p) * inv;
        if (bu < 0.0f || bu > 1.0f) continue;
        const Vector3 q = Vector3::Cross(s, e1);
        const float bv = Vector3::Dot(ray.direction, q) * inv;
        if (bv < 0.0f || bu + bv > 1.0f) continue;
        const float d = Vector3::Dot(e2, q) * inv;
        // The distance counts in lengths of ray.direction, so it is metres only for a unit
        // direction. On a tie the earlier triangle stays.
        if (d < 0.0f || d > maxDistance || (best && d >= best->distance)) continue;
        MeshHit hit;
        hit.point = ray.GetPoint(d);
        hit.normal = outward.Normalized();
        hit.distance = d;
        // A mesh lacking UVs for these corners still yields a hit, with uv left at its default.
        if (ia < uv.size() && ib < uv.size() && ic < uv.size())
            hit.uv = uv[ia] * (1.0f - bu - bv) + uv[ib] * bu + uv[ic] * bv;
        hit.triangle = static_cast<int>(t / 3);
        best = hit;
    }
    return best;
}

}  // namespace decal
