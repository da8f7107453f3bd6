#pragma once
// Class-level state (managers' static fields, singleton instances, caches) lives for the
// process, as a game's does. Each class that holds such state joins this registry with a
// reset function, so a test fixture can return the whole process to its start state with
// one call instead of special cases in the classes.

#include <functional>
#include <new>
#include <string>

namespace engine {

class ProcessState {
public:
    /// Adds a reset function under a name (the class's name, for diagnostics). Registering a
    /// name again replaces its function. Safe to call from static initialisers.
    static void RegisterReset(const std::string& name, std::function<void()> reset);
    /// Runs every registered reset, in registration order.
    static void ResetAll();
};

/// Registers a reset function at static-initialisation time:
///   static engine::ProcessStateReset kReset{"AdMgr", [] { AdMgr::instance = nullptr; }};
struct ProcessStateReset {
    ProcessStateReset(const std::string& name, std::function<void()> reset) {
        ProcessState::RegisterReset(name, std::move(reset));
    }
};

/// Joins a class's `State` struct to the registry: a reset destroys the struct and makes a
/// default one in its place, so the reset can never fall out of step with the fields (and
/// members whose assignment keeps something, such as events, start empty as well). References
/// to the fields stay valid. The form every class with class-level state follows:
///
///   class AdMgr : public engine::Component {
///   public:
///       struct State {                      // every class-level field, with its default
///           engine::Ref<AdMgr> instance;
///           float LoopBannerTime = 30.0f;
///       };
///       static State state;                 // defined in the source file
///       // the names the system gives the fields, kept as aliases into `state`
///       static inline engine::Ref<AdMgr>& instance = state.instance;
///       static inline float& LoopBannerTime = state.LoopBannerTime;
///   };
///   // AdMgr.cpp
///   AdMgr::State AdMgr::state;
///   const engine::ClassStateReset kReset{"AdMgr", AdMgr::state};
///
/// Things that are not state (a lock, constants) stay plain static members.
struct ClassStateReset : ProcessStateReset {
    template <class State>
    ClassStateReset(const std::string& name, State& state)
        : ProcessStateReset(name, [&state] {
              state.~State();
              new (&state) State();
          }) {}
};

}  // namespace engine
