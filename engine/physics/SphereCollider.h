#pragma once
// A sphere in the object's local space; its radius grows with the largest scale component.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Local units (default 0.5).
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    detail::ShapeDesc Describe() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
