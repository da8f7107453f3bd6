/*
 * Checks shadow settings before storing them and lists the shadow in the current RenderRegistry
 * while it is enabled.
 */
#include "engine/render/BlobShadow.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void BlobShadow::SetSize(Vector2 size) {
    // The tests are negated so that NaN, which fails any ordering test, is refused too.
    if (!(size.x > 0.0f) || !(size.y > 0.0f) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        Log::Error("A blob shadow needs a positive size", Owner().Name());
        return;
    }
    size_ = size;
}

// NaN differs from itself and so becomes 0, while 1.7 becomes 1.
void BlobShadow::SetOpacity(float o) { opacity_ = o == o ? Mathf::Clamp01(o) : 0.0f; }

void BlobShadow::SetMaxHeight(float h) {
    if (!(h > 0.0f) || !std::isfinite(h)) {
        Log::Error("A blob shadow's height limit must be a positive number", Owner().Name());
        return;
    }
    maxHeight_ = h;
}

void BlobShadow::OnEnable() { RenderRegistry::Current().blobShadows.Add(*this); }
void BlobShadow::OnDisable() { RenderRegistry::Current().blobShadows.Remove(*this); }

}  // namespace engine
