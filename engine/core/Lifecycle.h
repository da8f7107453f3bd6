#pragma once
// The lifecycle rules in one place: which callbacks run when an object's activation
// changes, when a component is added, enabled or disabled, and when things are destroyed.
// engine/README.md states the same rules for readers.

#include <exception>
#include <string_view>

namespace engine {

class SceneObject;
class Component;

class Lifecycle {
public:
    /// Recomputes "active in hierarchy" below `root` and runs the callbacks of every object
    /// whose state changed, parents before children: on activation OnCreate (first time) and
    /// OnEnable per component; on deactivation OnDisable, and the routines stop.
    static void RefreshActivation(SceneObject& root);
    /// A component was just attached: create and enable it if its object is active.
    static void ComponentAttached(Component& c);
    /// Its enabled flag changed.
    static void EnabledChanged(Component& c);
    /// Destroys a scene object and its subtree now: OnDisable, then OnDestroy, then frees it.
    static void DestroyNow(SceneObject& o);
    /// Destroys one component now.
    static void DestroyNow(Component& c);

    /// Runs an engine callback, logging (not propagating) what it throws.
    template <class F>
    static void Guarded(const Component& c, std::string_view hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportException(c, hook, e.what());
        } catch (...) {
            ReportException(c, hook, "unknown exception");
        }
    }
    static void ReportException(const Component& c, std::string_view hook, std::string_view what);

private:
    static void Create(Component& c);
    static void Enable(Component& c);
    static void Disable(Component& c);
};

}  // namespace engine
