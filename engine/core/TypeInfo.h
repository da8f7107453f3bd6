#pragma once
// What the engine knows about a component type: its short and qualified names, how to clone
// an instance, which per-frame callbacks it overrides (so only those are dispatched), and the
// methods content and delayed calls may reach by name.
//
// A component type lists its named methods with a static template hook:
//   template <class Table> static void DescribeMethods(Table& t) {
//       t.Add("LoopBanner", &AdMgr::LoopBanner);      // void()
//       t.Add("SpawnRobot", &RobotManager::SpawnRobot); // void(int) and other one-argument forms
//   }
// A derived type without its own hook inherits its base's list; one with its own calls
// Base::DescribeMethods(t) first when it wants the base's methods too.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Value.h"

namespace engine {

class Component;
class Collider;
struct Collision;

using NamedMethod = std::function<void(Component&, const Value&)>;

struct TypeInfo {
    std::string shortName;
    std::string fullName;
    Component* (*clone)(const Component&) = nullptr;  ///< nullptr when the type cannot be copied
    bool hasUpdate = false;
    bool hasFixedUpdate = false;
    bool hasLateUpdate = false;
    bool hasPhysicsCallbacks = false;  ///< overrides a trigger, collision or joint-break hook
    std::unordered_map<std::string, NamedMethod> methods;

    const NamedMethod* FindMethod(std::string_view name) const {
        auto it = methods.find(std::string(name));
        return it == methods.end() ? nullptr : &it->second;
    }
};

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
    std::string_view p = __PRETTY_FUNCTION__;
    // "... RawTypeName() [with T = ns::Name; std::string_view = ...]"
    auto start = p.find("T = ") + 4;
    auto end = p.find_first_of(";]", start);
    return p.substr(start, end - start);
}

std::string ShortTypeName(std::string_view full);

/// Converts a stored argument to a parameter type; false when it does not fit.
template <class P>
bool ArgumentAs(const Value& v, P& out) {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&v)) return out = *i, true;
        if (auto* f = std::get_if<float>(&v)) return out = static_cast<int>(*f), true;
        return false;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&v)) return out = *f, true;
        if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
        return false;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
        return false;
    } else if constexpr (std::is_same_v<D, Ref<Object>>) {
        if (auto* r = std::get_if<Ref<Object>>(&v)) return out = *r, true;
        return false;
    } else {
        static_assert(sizeof(P) == 0, "unsupported parameter type for a named method");
        return false;
    }
}

void ReportBadArgument(const Component& target, std::string_view method, const Value& v);
/// Descriptor used before a component is attached.
const TypeInfo& UnknownComponentType();

}  // namespace detail

/// Builder passed to DescribeMethods.
template <class T>
class MethodTable {
public:
    explicit MethodTable(TypeInfo& info) : info_(info) {}

    template <class B>
    void Add(const std::string& name, void (B::*m)()) {
        static_assert(std::is_base_of_v<B, T>);
        info_.methods[name] = [m](Component& c, const Value&) { (static_cast<T&>(c).*m)(); };
    }
    template <class B, class P>
    void Add(const std::string& name, void (B::*m)(P)) {
        static_assert(std::is_base_of_v<B, T>);
        info_.methods[name] = [m, name](Component& c, const Value& v) {
            std::decay_t<P> arg{};
            if (!detail::ArgumentAs<std::decay_t<P>>(v, arg)) {
                detail::ReportBadArgument(c, name, v);
                return;
            }
            (static_cast<T&>(c).*m)(arg);
        };
    }

private:
    TypeInfo& info_;
};

template <class T>
concept HasMethodTable = requires(MethodTable<T>& t) { T::DescribeMethods(t); };

class Component;

/// The descriptor of component type T, built on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.fullName = std::string(detail::RawTypeName<T>());
        i.shortName = detail::ShortTypeName(i.fullName);
        if constexpr (std::is_copy_constructible_v<T>) {
            i.clone = [](const Component& c) -> Component* { return new T(static_cast<const T&>(c)); };
        }
        i.hasUpdate = !std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>;
        i.hasFixedUpdate = !std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>;
        i.hasLateUpdate = !std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>;
        using TriggerHook = void (Component::*)(Collider&);
        using CollisionHook = void (Component::*)(const Collision&);
        i.hasPhysicsCallbacks = !std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                                !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook> ||
                                !std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook> ||
                                !std::is_same_v<decltype(&T::OnJointBreak), void (Component::*)(float)>;
        if constexpr (HasMethodTable<T>) {
            MethodTable<T> table(i);
            T::DescribeMethods(table);
        }
        return i;
    }();
    return info;
}

}  // namespace engine
