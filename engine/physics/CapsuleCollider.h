#pragma once
// A capsule (a cylinder with half-sphere caps) along one local axis. Height is measured end
// to end, caps included; a height below twice the radius gives a sphere.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    enum class Axis { X = 0, Y = 1, Z = 2 };

    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    /// Local units (default 0.5).
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    /// Local units (default 2).
    float Height() const { return height_; }
    void SetHeight(float height);
    Axis Direction() const { return direction_; }
    void SetDirection(Axis axis);

protected:
    detail::ShapeDesc Describe() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Axis direction_ = Axis::Y;
};

}  // namespace engine
