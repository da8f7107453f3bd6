/*
 * Gives frame planning a fixed order over lists that have none: removing an item moves the last
 * one into its place, so list positions shift. Creation serials settle equal camera depths and
 * choose the sun, which keeps both choices steady from frame to frame.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {

RenderRegistry& RenderRegistry::Current() { return Engine::Current().Registry<RenderRegistry>(); }

RenderSettings& RenderSettings::Current() { return RenderRegistry::Current().settings; }

std::vector<Camera*> RenderRegistry::CamerasInDrawOrder() const {
    // Sorts a copy, leaving the registry's list untouched.
    std::vector<Camera*> out = cameras.Items();
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->Depth() != b->Depth()) return a->Depth() < b->Depth();
        return a->Owner().CreationSerial() < b->Owner().CreationSerial();
    });
    return out;
}

// Returns nullptr when no light is enabled.
Light* RenderRegistry::Sun() const {
    Light* sun = nullptr;
    for (Light* l : lights.Items())
        if (!sun || l->Owner().CreationSerial() < sun->Owner().CreationSerial()) sun = l;
    return sun;
}

size_t RenderRegistry::DrawableCount() const {
    return meshRenderers.Size() + lineRenderers.Size() + particleSystems.Size() + blobShadows.Size();
}

}  // namespace engine
