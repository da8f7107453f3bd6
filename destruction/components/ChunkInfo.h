#pragma once
// Authoring companion of a chunk: remembers where the chunk started, so the authoring tool can
// show the prop pulled apart (an exploded view) and put it back.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ChunkInfo : public engine::Component {
public:
    engine::Vector3 startPosition;
    engine::Quaternion startRotation;
    engine::Bounds startBounds;

    /// Notes the renderer's world box and the chunk's world position and rotation (when the
    /// component is added or reset in the authoring tool).
    void Reset();
    /// Moves the chunk to the parent's mapping of its start box centre scaled by `distance`
    /// (1 is the start, larger pulls it out).
    void UpdatePreview(float distance);
};
