/*
 * Enters the light in the current render registry while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::OnEnable() { RenderRegistry::Current().lights.Add(*this); }
void Light::OnDisable() { RenderRegistry::Current().lights.Remove(*this); }

}  // namespace engine
