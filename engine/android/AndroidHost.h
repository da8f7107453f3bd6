#pragma once
// The Android host the game may run inside: its current activity, which the game calls
// (`getInfo`, `SendUnityMessageToPlatform`, the "vibrator" system service), and the strings
// the host sends back to a named scene object's named method. Replies are queued and
// delivered on the main thread between frames, as a real host's message queue does.
//
// On the desktop there is no activity (CurrentActivity() is nullptr). A SimulatedHost can be
// installed instead; it answers in the process through an injected rule (see SimulatedHost.h).
//
// Method names keep the host's spelling, since they are the host's.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine::android {

/// The host's "vibrator" system service.
class HostVibrator {
public:
    virtual ~HostVibrator() = default;
    virtual void vibrate(int64_t milliseconds) = 0;
    virtual void vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
};

/// The host application's current activity.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    /// The host's platform information as JSON text (may be empty or malformed).
    virtual std::string getInfo() = 0;
    /// One game-to-host message; the payload may be absent (null).
    virtual void SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) = 0;
    /// A system service by name; only "vibrator" exists, anything else gives nullptr.
    virtual std::shared_ptr<HostVibrator> getSystemService(std::string_view name) = 0;
};

/// Which host the process runs in, and the queue of messages from host to game.
class AndroidHost {
public:
    /// The current activity, or nullptr outside an Android host.
    static HostActivity* CurrentActivity();
    /// Installs (or with nullptr removes) the activity; also sets Application::IsAndroid.
    static void Install(std::shared_ptr<HostActivity> activity);

    /// Queues `payload` for `method` of the active scene object named `objectName`; it is
    /// delivered by the AndroidHostModule after the frame ends. Safe from any thread.
    static void SendToGame(std::string objectName, std::string method, std::string payload);
    /// Delivers every queued message now (the module calls this between frames). A message
    /// for an object that does not exist is logged and dropped.
    static void DeliverPending();
    static size_t PendingCount();

    /// A queued host-to-game message.
    struct Message {
        std::string object;
        std::string method;
        std::string payload;
    };
    struct State {
        std::shared_ptr<HostActivity> activity;
        std::deque<Message> queue;
    };
    static State state;

private:
    /// Guards the queue (a host may send from its own thread); not state.
    static inline std::mutex queueLock;
};

/// Frame hook: delivers queued host messages after every frame, and lets a simulated host
/// count frames for delayed answers.
class AndroidHostModule final : public EngineModule {
public:
    std::string_view ModuleName() const override { return "AndroidHost"; }
    void EndFrame() override;
};

}  // namespace engine::android
