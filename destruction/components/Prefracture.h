#pragma once
// Fractures its object ahead of time, while the level is being put together, and leaves the
// fragments frozen in place (every motion axis locked) with an UnfreezeFragment each; a
// qualifying hit releases them at run time. The object is deactivated; the fragments sit
// under a root named after it plus "Fragments".
//
// The authoring tool runs ComputeFracture on a designer's command; at run time that call does
// nothing. Levels built in code are put together by their builders, which run the same
// command through ComputeFractureWhileAuthoring.

#include <memory>

#include "destruction/components/CallbackOptions.h"
#include "destruction/components/FractureOptions.h"
#include "destruction/components/TriggerOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Prefracture : public engine::Component {
public:
    std::shared_ptr<TriggerOptions> triggerOptions = std::make_shared<TriggerOptions>();
    std::shared_ptr<FractureOptions> fractureOptions = std::make_shared<FractureOptions>();
    std::shared_ptr<CallbackOptions> callbackOptions = std::make_shared<CallbackOptions>();
    std::shared_ptr<PrefractureOptions> prefractureOptions = std::make_shared<PrefractureOptions>();
    engine::Ref<engine::SceneObject> fragmentRoot;

    /// The designer's command: only inside the authoring tool, outside play; does nothing at
    /// run time.
    void ComputeFracture();
    /// The command itself, for level builders: cuts the object into frozen fragments,
    /// deactivates it and raises onCompleted. Nothing happens without a mesh.
    void ComputeFractureWhileAuthoring();
    /// The authoring tool's check after a field changed: warns when the parent is not
    /// uniformly scaled.
    void OnValidate();

private:
    engine::SceneObject& CreateFragmentTemplate();
};
