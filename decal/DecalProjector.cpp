/*
 * Reduces a decal's placement to three scaled world axes, so that mapping a point costs three dot
 * products. The constructor leaves the axes unset when an input is bad, so Valid() has to be asked
 * before the other methods are used.
 */
#include "decal/DecalProjector.h"

#include <cmath>

namespace decal {

using engine::Quaternion;
using engine::Vector3;

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace

// A depth that is not above zero falls back to the size: size 6 and depth 0 give a 0.6 m square
// and a box reaching 0.6 m either way.
DecalProjector::DecalProjector(Vector3 position, Quaternion rotation, const DecalOptions& options)
    : position_(position),
      size_(options.size * DecalOptions::kMetresPerUnit),
      depth_((options.depth > 0.0f ? options.depth : options.size) * DecalOptions::kMetresPerUnit) {
    valid_ = Finite(position) && Finite(rotation) && std::isfinite(options.angle) && std::isfinite(size_) &&
             size_ > 0.0f && std::isfinite(depth_) && depth_ > 0.0f;
    if (!valid_) return;
    // The angle turns the square about the projection axis (the local z).
    frame_ = Quaternion::Normalize(rotation) * Quaternion::Euler(0.0f, 0.0f, options.angle);
    direction_ = frame_ * Vector3::Forward;
    right_ = (frame_ * Vector3::Right) / size_;
    up_ = (frame_ * Vector3::Up) / size_;
    forward_ = direction_ / (2.0f * depth_);
}

Vector3 DecalProjector::ToDecal(Vector3 world) const {
    const Vector3 d = world - position_;
    // The 0.5 puts the decal's position mid-box: with a 0.6 m square, a point 0.3 m along the
    // right axis gets u = 0.3 / 0.6 + 0.5 = 1.
    return {Vector3::Dot(d, right_) + 0.5f, Vector3::Dot(d, up_) + 0.5f, Vector3::Dot(d, forward_) + 0.5f};
}
}  // namespace decal
