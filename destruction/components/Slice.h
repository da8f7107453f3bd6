#pragma once
// Cuts its object in two along a plane a caller gives in world space (the PlaneSlicer, or any
// code). The object (a mesh filter, a mesh renderer, a collider and a rigid body) is
// deactivated; the two pieces go under a root named after it plus "Slices", beside it with its
// pose, shared by every later generation. With reslicing on, the pieces carry a Slice of their
// own, one generation further, up to the limit, and a piece sliced again leaves its pieces
// where it is.

#include <cstdint>
#include <memory>

#include "destruction/components/CallbackOptions.h"
#include "destruction/components/FractureOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"

class Slice : public engine::Component {
public:
    std::shared_ptr<SliceOptions> sliceOptions = std::make_shared<SliceOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    int32_t currentSliceCount = 0;
    engine::Ref<engine::SceneObject> fragmentRoot;

    /// Slices along the world plane through `sliceOriginWorld` with normal `sliceNormalWorld`,
    /// deactivates the object and raises onCompleted (every generation). Nothing happens
    /// without a mesh.
    void ComputeSlice(engine::Vector3 sliceNormalWorld, engine::Vector3 sliceOriginWorld);

private:
    engine::SceneObject& CreateSliceTemplate();
    /// The plane's normal in the object's local space. The object's rotation is undone; a
    /// non-uniform scale also turns the normal (as it turns the surface), keeping its length.
    engine::Vector3 LocalNormal(engine::Vector3 worldNormal) const;
};
