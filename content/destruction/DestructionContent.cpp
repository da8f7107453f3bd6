/*
 * Makes the breakable props available and places copies of them. Registration names the physics
 * layer and then registers the templates; after that PlaceProp finds a template by path, copies it
 * and returns the copy. The functions for single props only choose the path, so they share its
 * logging and its null result.
 */
#include "content/destruction/DestructionContent.h"

#include <string>

#include "content/destruction/PropTemplates.h"
#include "destruction/components/FractureObject.h"
#include "engine/base/Log.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Layers.h"

namespace content {

using engine::SceneObject;
using engine::Vector3;

namespace {

void NameFractureLayer() {
    // An existing name is kept wherever it is, which is what makes repeated registration harmless.
    if (engine::Layers::NameToLayer(FractureObject::kFractureLayer) >= 0) return;
    // The fixed index unless a scene named it first; then the next free one.
    for (int layer = kFractureLayerIndex; layer < engine::Layers::kCount; ++layer)
        if (engine::Layers::LayerToName(layer).empty()) {
            // An empty name marks a free layer. The search only goes up from index 8: if 8 and 9
            // are taken, 10 gets the name. Code that needs the layer should therefore look it up
            // by name and not rely on the index.
            engine::Layers::SetLayerName(layer, std::string(FractureObject::kFractureLayer));
            return;
        }
    engine::Log::Error("Destruction content: no free layer for \"Fracture\"");
}

}  // namespace

void RegisterDestructionContent() {
    NameFractureLayer();
    RegisterPropTemplates();
}

SceneObject* PlaceProp(std::string_view templatePath, Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    const SceneObject* prop = engine::Resources::Load<SceneObject>(templatePath);
    if (!prop) {
        engine::Log::Error("Destruction content: no prop template at " + std::string(templatePath));
        return nullptr;
    }
    // The template itself is only read; changes to the copy do not reach later props. Turning
    // about y alone keeps the prop upright.
    SceneObject& copy = engine::Instantiate(*prop, groundPoint, engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f), parent);
    copy.SetName(prop->Name());
    return &copy;
}

SceneObject* PlaceCrate(Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    return PlaceProp(kCratePath, groundPoint, yawDegrees, parent);
}
SceneObject* PlaceBarrel(Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    return PlaceProp(kBarrelPath, groundPoint, yawDegrees, parent);
}
SceneObject* PlaceFence(Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    return PlaceProp(kFencePath, groundPoint, yawDegrees, parent);
}
SceneObject* PlacePrefracturedCrate(Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    return PlaceProp(kPrefracturedCratePath, groundPoint, yawDegrees, parent);
}
SceneObject* PlaceChunkWall(Vector3 groundPoint, float yawDegrees, SceneObject* parent) {
    return PlaceProp(kChunkWallPath, groundPoint, yawDegrees, parent);
}

}  // namespace content
