/*
 * Connects a component to its owner and to the engine's services. Routines and delayed calls are
 * forwarded to the schedulers of the current engine, while enabling and guarded method calls go
 * through Lifecycle. Cleanup and cancelling use CurrentOrNull, so they do nothing when there is no
 * engine; starting or scheduling work goes through Current.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Owner, lifecycle flags, dispatch slots and routines keep their default values, so the copy
// starts out uncreated and without an owner.
Component::Component(const Component& other) : Object(other), type_(other.type_), enabled_(other.enabled_) {}

// Out of line: SceneObject is incomplete in Component.h, and an inline definition in
// SceneObject.h would be invisible to files that include only Component.h.
Transform& Component::GetTransform() const { return owner_->GetTransform(); }

int Component::SiblingCount() const { return owner_->ComponentCount(); }

// GetComponent relies on the null result: dynamic_cast of a null pointer gives null, so its loop
// moves on to the next sibling.
Component* Component::SiblingAt(int index) const {
    Component* c = owner_->GetComponentAt(index);
    return c && !c->destroying_ ? c : nullptr;
}

Component::~Component() {
    if (Engine* e = Engine::CurrentOrNull()) {
        if (!routines_.empty()) e->Routines().StopAll(*this);
        e->UnregisterComponent(*this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the hooks can run, so they already see the new value; setting the same value
    // again returned above.
    enabled_ = enabled;
    Lifecycle::EnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled_ flag is not tested here: a disabled component on an active
    // object passes.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) {
        Log::Error("Routine couldn't be started because the object '" + (owner_ ? owner_->Name() : std::string()) +
                       "' is inactive",
                   owner_ ? owner_->Name() : std::string());
        return {};
    }
    return Engine::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::CurrentOrNull()) e->Routines().Stop(*this, handle);
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    if (Engine* e = Engine::CurrentOrNull()) e->Routines().StopAll(*this);
}

void Component::CallLater(std::string_view method, float delaySeconds) {
    Engine& e = Engine::Current();
    // Period 0 marks a call that fires once.
    e.Calls().Schedule(*this, method, e.GameTimeExact() + delaySeconds, 0.0f);
}

void Component::CallRepeating(std::string_view method, float delaySeconds, float periodSeconds) {
    Engine& e = Engine::Current();
    // Written as a negated comparison so that NaN is refused too. A period of 0 would pass for a
    // single call in DelayedCalls::Run.
    if (!(periodSeconds > 0.0f)) {
        Log::Error("Repeating call of " + std::string(method) + " needs a period above 0", owner_->Name());
        return;
    }
    e.Calls().Schedule(*this, method, e.GameTimeExact() + delaySeconds, periodSeconds);
}

void Component::CancelCalls(std::string_view method) {
    if (Engine* e = Engine::CurrentOrNull()) e->Calls().Cancel(*this, method);
}

void Component::CancelAllCalls() {
    if (Engine* e = Engine::CurrentOrNull()) e->Calls().CancelAll(*this);
}

bool Component::IsCallPending(std::string_view method) const {
    Engine* e = Engine::CurrentOrNull();
    return e && e->Calls().IsPending(*this, method);
}

bool Component::IsCallPending() const {
    Engine* e = Engine::CurrentOrNull();
    return e && e->Calls().IsPending(*this);
}

bool Component::CallMethod(std::string_view method, const Value& argument) {
    const NamedMethod* m = Type().FindMethod(method);
    if (!m) {
        Log::Error("Trying to call method " + std::string(TypeName()) + "." + std::string(method) +
                       ", which does not exist",
                   owner_ ? owner_->Name() : std::string());
        return false;
    }
    // The result tells only that the method was found, not how the call went.
    Lifecycle::Guarded(*this, method, [&] { (*m)(*this, argument); });
    return true;
}

}  // namespace engine
