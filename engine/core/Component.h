#pragma once
// Behaviour attached to a scene object. The engine calls the On... hooks in the order
// engine/README.md documents; a component overrides the ones it needs. Only types that
// override OnUpdate, OnFixedUpdate or OnLateUpdate are put on those dispatch lists.
//
// Ownership: the scene object owns its components. Hold other components through Ref<T>.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    /// Copies every field; the clone gets its own identity and no running routines or calls.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // ---- lifecycle hooks, called by the engine (documented order in engine/README.md) ----
    /// Once, when the component first exists on an object active in the hierarchy.
    virtual void OnCreate() {}
    /// Each time it becomes active and enabled.
    virtual void OnEnable() {}
    /// Once, before its first OnUpdate.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// Every fixed step, before the physics step.
    virtual void OnFixedUpdate() {}
    /// After every OnUpdate, routine and delayed call of the frame.
    virtual void OnLateUpdate() {}
    /// Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    /// Once, when it is destroyed (also by a scene unload), if it had been created.
    virtual void OnDestroy() {}

    // ---- physics callbacks, delivered after the fixed step that produced them ----
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    /// A fixed joint on this object broke under `breakForce` and was removed.
    virtual void OnJointBreak(float /*breakForce*/) {}

    /// The object this component is on; valid for the component's whole life.
    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    /// Enabling or disabling calls OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Created, enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const { return enabledState_; }
    bool IsCreated() const { return created_; }
    bool IsStarted() const { return started_; }

    const TypeInfo& Type() const { return *type_; }
    std::string_view TypeName() const override { return type_->shortName; }
    std::string_view FullTypeName() const override { return type_->fullName; }

    /// The first live component of type T (or derived from it) on the same object. Defined
    /// here, not beside SceneObject, so every file that calls it can instantiate it.
    template <class T>
    T* GetComponent() const {
        for (int i = 0, n = SiblingCount(); i < n; ++i)
            if (auto* t = dynamic_cast<T*>(SiblingAt(i))) return t;
        return nullptr;
    }
    /// Components on the owner (this one included), in order.
    int SiblingCount() const;
    /// Component `index` of the owner, or nullptr when it is being destroyed.
    Component* SiblingAt(int index) const;

    // ---- routines ----
    /// Runs `routine` at once up to its first wait, then resumes it from the frame loop.
    /// Refused (logged, empty handle) when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops one routine; stopping a routine from inside itself takes effect at its next wait.
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int RunningRoutineCount() const { return static_cast<int>(routines_.size()); }

    // ---- delayed calls by name, on the game clock ----
    /// Calls the method registered under `method` after `delaySeconds` of game time.
    void CallLater(std::string_view method, float delaySeconds);
    /// Calls it after `delaySeconds`, then every `periodSeconds`.
    void CallRepeating(std::string_view method, float delaySeconds, float periodSeconds);
    /// Cancels every pending call of that name on this component.
    void CancelCalls(std::string_view method);
    void CancelAllCalls();
    bool IsCallPending(std::string_view method) const;
    bool IsCallPending() const;

    /// Calls a named method now; false (and a log line) when this type has no such method.
    bool CallMethod(std::string_view method, const Value& argument = {});

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend struct RoutineState;
    friend class DispatchList;
    friend class Lifecycle;
    friend class CloneBuilder;

    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = &detail::UnknownComponentType();
    bool enabled_ = true;
    bool created_ = false;       ///< OnCreate has run
    bool started_ = false;       ///< OnStart has run
    bool enabledState_ = false;  ///< OnEnable ran without a matching OnDisable
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    bool queuedForStart_ = false;
    int dispatchSlot_[3] = {-1, -1, -1};  ///< index in the update, fixed and late lists
    std::vector<struct RoutineState*> routines_;
};

}  // namespace engine
