/*
 * Declares the static calls through which game code sets up and queries physics without holding a
 * world. By default a cast has no distance limit, and queries test all layers and follow the
 * world's own trigger setting. Masks are bit sets, which Layers::GetMask and Layers::Bit build
 * from names and indices.
 */
#pragma once
// Game code's door to the physics of the current engine: gravity, the layer collision matrix
// and the queries of PhysicsWorld, as static calls. Without a PhysicsWorld module every call
// logs an error once and answers nothing.

#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

// The defaults repeat those of PhysicsWorld; the forwarding functions pass each argument on, so
// the values written here are the ones that apply to these calls.
struct Physics {
    static Vector3 Gravity();
    static void SetGravity(Vector3 gravity);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The distance comes before the mask, and a mask in its place converts silently: Raycast(o, d,
    // &hit, Layers::Bit(8)) means 256 metres on all layers.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit* hit = nullptr, uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity,
                                             uint32_t layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Direction comes before orientation here, whereas OverlapBox takes the orientation third.
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::Identity,
                                              float maxDistance = Mathf::Infinity, uint32_t layerMask = kAllLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
