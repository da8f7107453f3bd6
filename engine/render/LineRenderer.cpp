/*
 * Keeps a line's points and widths within valid values and works out its world-space points and
 * bounds. GetBounds builds on WorldPositions, so both follow the same choice of space. Enabling
 * and disabling add the line to the current render registry and remove it.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("Line point " + std::to_string(index) + " is out of range (" + std::to_string(PositionCount()) +
                       " points)",
                   Owner().Name());
        return;
    }
    positions_[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetWidth(float start, float end) {
    // Infinity would pass the max and spoil the bounds, so non-finite widths become 0.
    startWidth_ = std::isfinite(start) ? std::max(0.0f, start) : 0.0f;
    endWidth_ = std::isfinite(end) ? std::max(0.0f, end) : 0.0f;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // The result is a copy either way, so callers may change it freely.
    if (useWorldSpace_) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    const Transform& t = GetTransform();
    for (Vector3 p : positions_) out.push_back(t.TransformPoint(p));
    return out;
}

Bounds LineRenderer::GetBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    // A line without points still has a place: an empty box at its object.
    if (points.empty()) return Bounds(GetTransform().Position(), Vector3::Zero);
    Bounds b(points.front(), Vector3::Zero);
    for (Vector3 p : points) b.Encapsulate(p);
    // Half the larger width on every axis, because the ribbon can turn any way towards the camera:
    // widths 0.1 and 0.3 add 0.15.
    b.extents += Vector3::One * (std::max(startWidth_, endWidth_) * 0.5f);
    return b;
}

void LineRenderer::OnEnable() { RenderRegistry::Current().lineRenderers.Add(*this); }
void LineRenderer::OnDisable() { RenderRegistry::Current().lineRenderers.Remove(*this); }

}  // namespace engine
