#pragma once
// Private to engine/physics: conversions between engine value types and Bullet's. Both use
// the same quaternion convention and component order, so they map one to one.

#include <btBulletDynamicsCommon.h>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 ToVector3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion ToQuaternion(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

/// World rotation and position of a transform (scale left out).
inline btTransform PoseOf(const Transform& t) { return btTransform(ToBt(t.Rotation()), ToBt(t.Position())); }

}  // namespace engine::detail
