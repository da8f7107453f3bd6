#pragma once
// Lifecycle events for scene designers: each hook of the component raises the event the
// scene wired to it (created, enabled, started, disabled, destroyed). Unwired ones do nothing.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace ZEM {

class ActionMonoLife : public engine::Component {
public:
    engine::SceneEvent<> AwakeAction;
    engine::SceneEvent<> OnEnableAction;
    engine::SceneEvent<> StartAction;
    engine::SceneEvent<> OnDisableAction;
    engine::SceneEvent<> OnDestroyAction;

    void OnCreate() override { AwakeAction.Invoke(); }
    void OnEnable() override { OnEnableAction.Invoke(); }
    void OnStart() override { StartAction.Invoke(); }
    void OnDisable() override { OnDisableAction.Invoke(); }
    void OnDestroy() override { OnDestroyAction.Invoke(); }
};

}  // namespace ZEM
