/*
 * Records a chunk's starting pose and places it for the exploded view.
 */
#include "destruction/components/ChunkInfo.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

void ChunkInfo::Reset() {
    if (const auto* renderer = GetComponent<engine::MeshRenderer>()) startBounds = renderer->GetBounds();
    startPosition = GetTransform().Position();
    startRotation = GetTransform().Rotation();
}

void ChunkInfo::UpdatePreview(float distance) {
    // Scales the recorded centre, not the current position, so repeated calls do not add up: (1,
    // 2, 0) at 1.5 gives (1.5, 3, 0).
    const engine::Vector3 local = startBounds.center * distance;
    const engine::SceneObject* parent = Owner().Parent();
    GetTransform().SetPosition(parent ? parent->GetTransform().TransformPoint(local) : local);
}
