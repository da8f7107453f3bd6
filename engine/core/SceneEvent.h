#pragma once
// An event that content wires up: a list of bindings (a target object and a method of it,
// with a constant argument or the event's own arguments) plus listeners added by code.
// Bindings are part of the data: cloning the holder copies them, with targets inside the
// cloned tree redirected to the clones. Listeners added by code are not copied, and
// RemoveAllListeners removes only those; the bindings stay.
//
//   button.onClick.AddBinding(manager, &ModeSelectedManager::SelectedCurrentMode, 3);
//   button.onClick.AddBinding(manager, "Play");               // by registered method name
//   button.onClick.AddListener([] { ... });                    // code
//   button.onClick.Invoke();

#include <exception>
#include <functional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Lifecycle.h"
#include "engine/base/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Value.h"

namespace engine {

template <class... Args>
class SceneEvent {
public:
    SceneEvent() = default;
    SceneEvent(const SceneEvent& o) : bindings_(o.bindings_) {}
    SceneEvent& operator=(const SceneEvent& o) {
        bindings_ = o.bindings_;
        return *this;
    }

    /// Binding to a member taking the event's arguments.
    template <class T, class B>
        requires std::is_base_of_v<B, T> && std::is_base_of_v<Object, T>
    void AddBinding(T& target, void (B::*m)(Args...)) {
        bindings_.push_back(Binding{Ref<Object>(static_cast<Object*>(&target)), [m](Object& o, Args... a) {
                                        (static_cast<T&>(o).*m)(a...);
                                    }});
    }
    /// Binding to a member taking one constant argument stored with the binding.
    template <class T, class B, class P, class V>
        requires std::is_base_of_v<B, T> && std::is_base_of_v<Object, T> && std::is_convertible_v<V, std::decay_t<P>>
    void AddBinding(T& target, void (B::*m)(P), V value) {
        std::decay_t<P> stored = value;
        bindings_.push_back(Binding{Ref<Object>(static_cast<Object*>(&target)), [m, stored](Object& o, Args...) {
                                        (static_cast<T&>(o).*m)(stored);
                                    }});
    }
    /// Binding to a parameterless member.
    template <class T, class B>
        requires std::is_base_of_v<B, T> && std::is_base_of_v<Object, T> && (sizeof...(Args) > 0)
    void AddBinding(T& target, void (B::*m)()) {
        bindings_.push_back(
            Binding{Ref<Object>(static_cast<Object*>(&target)), [m](Object& o, Args...) { (static_cast<T&>(o).*m)(); }});
    }
    /// Binding to a method registered by name on a component type (see TypeInfo).
    void AddBinding(Component& target, std::string method, Value argument = {}) {
        bindings_.push_back(Binding{Ref<Object>(static_cast<Object*>(&target)),
                                    [method, argument](Object& o, Args...) {
                                        static_cast<Component&>(o).CallMethod(method, argument);
                                    }});
    }
    /// Binding that shows or hides an object.
    void AddSetActiveBinding(SceneObject& target, bool active) {
        bindings_.push_back(Binding{Ref<Object>(static_cast<Object*>(&target)), [active](Object& o, Args...) {
                                        static_cast<SceneObject&>(o).SetActive(active);
                                    }});
    }
    int BindingCount() const { return static_cast<int>(bindings_.size()); }
    void ClearBindings() { bindings_.clear(); }

    SubscriptionId AddListener(std::function<void(Args...)> f) { return listeners_.Add(std::move(f)); }
    SubscriptionId AddListener(const Object& owner, std::function<void(Args...)> f) {
        return listeners_.Add(owner, std::move(f));
    }
    void RemoveListener(SubscriptionId id) { listeners_.Remove(id); }
    /// Removes the listeners added by code; content bindings stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    int ListenerCount() const { return listeners_.Count(); }

    /// Bindings first (a destroyed target is skipped), then listeners, each in insertion order.
    void Invoke(Args... args) const {
        auto bindings = bindings_;
        for (const auto& b : bindings) {
            Object* target = b.target.Get();
            if (!target) continue;
            try {
                b.call(*target, args...);
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in a bound handler: ") + e.what(), target->Name());
            } catch (...) {
                Log::Error("Exception in a bound handler", target->Name());
            }
        }
        listeners_.Invoke(args...);
    }

private:
    struct Binding {
        Ref<Object> target;
        std::function<void(Object&, Args...)> call;  ///< captures no object, so copies stay valid
    };
    std::vector<Binding> bindings_;
    Event<Args...> listeners_;
};

}  // namespace engine
