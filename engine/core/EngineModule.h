#pragma once
// A subsystem that plugs into the frame loop without the core knowing it: physics, input,
// web requests, audio, rendering. Each hook is called at its fixed point of the frame
// (engine/README.md lists the order); the defaults do nothing.

#include <string_view>

namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual std::string_view ModuleName() const = 0;

    /// Each fixed step, after the OnFixedUpdate callbacks: physics simulates and reports here.
    virtual void FixedStep(float /*fixedDeltaSeconds*/) {}
    /// Once per frame after the fixed steps, before the first updates: input is read here.
    virtual void BeginFrame() {}
    /// Once per frame after the updates, before routines resume: web requests progress here.
    virtual void BeforeRoutines() {}
    /// Once per frame after the late updates.
    virtual void Render() {}
    /// Once per frame after deferred destruction and a pending scene load.
    virtual void EndFrame() {}
    /// A scene has been built and its objects created and enabled.
    virtual void SceneLoaded(Scene& /*scene*/) {}
    /// The engine is shutting down; every scene object is already gone.
    virtual void Shutdown() {}
};

}  // namespace engine
