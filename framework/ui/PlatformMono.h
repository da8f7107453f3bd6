#pragma once
// Shows the Android variant of a piece of scene and hides the web one; this build is the
// Android variant, so the choice is fixed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ZEM {

class PlatformMono : public engine::Component {
public:
    engine::Ref<engine::SceneObject> WebGLGO;
    engine::Ref<engine::SceneObject> AndroidGO;

    /// Hides WebGLGO and shows AndroidGO (each when set).
    void OnCreate() override;
};

}  // namespace ZEM
