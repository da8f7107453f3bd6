#pragma once
// A polyline drawn as a flat ribbon that faces the camera: `width` metres wide from the first
// point to the last (blending from the start to the end width and colour), closed back to the
// first point when `loop` is set. Points are in world space, or in the object's space when
// `useWorldSpace` is off. The colour multiplies the colour and main texture of the material,
// when one is set.

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    /// Resizes the point list; new points sit at the origin.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions_ = std::move(points); }
    const std::vector<Vector3>& Positions() const { return positions_; }
    /// The points in world space.
    std::vector<Vector3> WorldPositions() const;

    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float start, float end);
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }

    Bounds GetBounds() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<Vector3> positions_;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White;
    Color endColor_ = Color::White;
    bool loop_ = false;
    bool useWorldSpace_ = true;
};

}  // namespace engine
