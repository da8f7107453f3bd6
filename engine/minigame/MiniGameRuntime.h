#pragma once
// The mini-game runtime the game may run inside (the store apps that host mini-games: their
// sidebar, feed and template-message subscriptions, sharing, desktop shortcuts). The game calls
// the runtime's interface by method name with a JSON argument object; the runtime answers
// each call later with a result, and may also send the game messages of its own, either to a
// named scene object's method or to a class-level receiver (a static method registered under
// a class and method name, for state that exists without any object).
//
// Everything the runtime hands back is queued and delivered on the main thread between frames
// by the MiniGameRuntimeModule, as a runtime's message queue does: a result handler never runs
// inside the Call that started it. On the desktop there is no runtime (Current() is nullptr);
// a SimulatedRuntime can be installed instead (SimulatedRuntime.h).

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/EngineModule.h"
#include "engine/minigame/HostValue.h"

namespace engine::minigame {

/// How one runtime call ended: success with the runtime's result object, or failure with
/// its error object (the runtimes put "errMsg" and often "errNo" there).
struct RuntimeResult {
    bool ok = false;
    HostValue value;
};
using ResultHandler = std::function<void(const RuntimeResult&)>;

/// A message from the runtime to the game: `payload` for `method` of the active scene object
/// named `target`, or, with `toClass`, for the class-level receiver registered as
/// (`target`, `method`).
struct HostMessage {
    bool toClass = false;
    std::string target;
    std::string method;
    std::string payload;

    static HostMessage ToObject(std::string objectName, std::string method, std::string payload) {
        return {false, std::move(objectName), std::move(method), std::move(payload)};
    }
    static HostMessage ToClass(std::string className, std::string method, std::string payload) {
        return {true, std::move(className), std::move(method), std::move(payload)};
    }
};

class MiniGameRuntime {
public:
    virtual ~MiniGameRuntime() = default;

    /// Starts one call of the runtime's interface, e.g. "navigateToScene" with
    /// {"scene":"sidebar"}. The runtime answers through PostResult (or never); `done` then
    /// runs between frames.
    virtual void Call(std::string method, HostValue args, ResultHandler done) = 0;
    /// Called by the module after every frame; a simulated runtime releases delayed answers.
    virtual void FrameEnded() {}

    /// The installed runtime, or nullptr when the game does not run inside one.
    static MiniGameRuntime* Current();
    /// Installs (or with nullptr removes) the runtime.
    static void Install(std::shared_ptr<MiniGameRuntime> runtime);

    /// Queues the result of a call for delivery between frames. Safe from any thread.
    static void PostResult(ResultHandler done, RuntimeResult result);
    /// Queues a message to the game for delivery between frames. Safe from any thread.
    static void Send(HostMessage message);
    /// Delivers every queued result and message now (the module calls this between frames).
    /// A message without its object or receiver is logged and dropped; an exception thrown by
    /// a handler is logged and ends only that handler.
    static void DeliverPending();
    static size_t PendingCount();

    /// Registers the class-level receiver (`className`, `method`); registering the pair again
    /// replaces it. Registrations are part of the program, not of its state: a process-state
    /// reset keeps them.
    static void RegisterClassReceiver(std::string className, std::string method,
                                      std::function<void(const std::string&)> receiver);
    static bool HasClassReceiver(std::string_view className, std::string_view method);

    using Pending = std::variant<HostMessage, std::pair<ResultHandler, RuntimeResult>>;
    struct State {
        std::shared_ptr<MiniGameRuntime> runtime;
        std::deque<Pending> queue;
    };
    static State state;

private:
    /// Guards the queue (a real runtime may answer from its own thread); not state.
    static inline std::mutex queueLock;
};

/// Registers a class-level receiver at static-initialisation time, in the receiving class's
/// source file:
///   const engine::minigame::ClassReceiver kOaid{"GameBehaviorMgr", "StaticReceiveOaid",
///                                               &GameBehaviorMgr::StaticReceiveOaid};
struct ClassReceiver {
    ClassReceiver(std::string className, std::string method, std::function<void(const std::string&)> receiver) {
        MiniGameRuntime::RegisterClassReceiver(std::move(className), std::move(method), std::move(receiver));
    }
};

/// Frame hook: lets the runtime count frames, then delivers its results and messages.
class MiniGameRuntimeModule final : public EngineModule {
public:
    std::string_view ModuleName() const override { return "MiniGameRuntime"; }
    void EndFrame() override;
};

}  // namespace engine::minigame
