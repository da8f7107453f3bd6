#pragma once
// A box in the object's local space: centre and full size, scaled by the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Full size in local units (default 1 × 1 × 1); negative components count as positive.
    Vector3 Size() const { return size_; }
    void SetSize(Vector3 size);

protected:
    detail::ShapeDesc Describe() const override;

private:
    Vector3 center_;
    Vector3 size_ = Vector3::One;
};

}  // namespace engine
