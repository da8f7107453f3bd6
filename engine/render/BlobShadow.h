#pragma once
// A soft dark patch on the ground under an object that asks for one (a vehicle, a zombie):
// an ellipse of `size` metres (across, along the object's forward), turned with the object's
// heading, fading out as the object rises to `maxHeight` above the ground. The ground is
// found by the render module's ground probe (the physics world's colliders when one is
// installed); where it finds none, the shadow lies at the lowest point of the object's
// renderers (a prop on a plane without a collider still gets its shadow).

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

class BlobShadow final : public Component {
public:
    Vector2 Size() const { return size_; }
    /// Both parts > 0 (metres).
    void SetSize(Vector2 size);
    /// Darkness right under the object, 0..1.
    float Opacity() const { return opacity_; }
    void SetOpacity(float o);
    /// Height above the ground at which the shadow has faded away, metres (> 0).
    float MaxHeight() const { return maxHeight_; }
    void SetMaxHeight(float h);

    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 size_{1.6f, 1.6f};
    float opacity_ = 0.55f;
    float maxHeight_ = 4.0f;
};

}  // namespace engine
