#pragma once
// Class-level state (managers' static fields, singleton instances, caches) lives for the
// process, as a game's does. Each class that holds such state joins this registry with a
// reset function, so a test fixture can return the whole process to its start state with
// one call instead of special cases in the classes.

#include <functional>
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

}  // namespace engine
