#pragma once
// A mini-game runtime inside the process, scripted per method: each call of a method takes
// the next of its scripted answers (success or failure, with a result object, delivered after
// a number of frames, once, several times or never), and the last answer stays for the calls
// after it. A method nobody scripted succeeds at once with {"errMsg":"<method>:ok"}, as the
// runtimes word it. It records every call, and sends host messages when a test or tool asks.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/minigame/MiniGameRuntime.h"

namespace engine::minigame {

struct ScriptedAnswer {
    bool ok = true;
    HostValue value;      ///< the result (or error) object handed to the caller
    int delayFrames = 0;  ///< 0: delivered when the current frame ends; k: k frames later
    int times = 1;        ///< how often the call is answered: 0 never, 2 twice

    static ScriptedAnswer Success(HostValue value, int delayFrames = 0) {
        return {true, std::move(value), delayFrames, 1};
    }
    /// A failure whose error object carries `errMsg`.
    static ScriptedAnswer Failure(std::string_view errMsg, int delayFrames = 0);
    static ScriptedAnswer Never() { return {true, HostValue(), 0, 0}; }
};

/// One call the runtime received.
struct ReceivedCall {
    std::string method;
    HostValue args;
};

class SimulatedRuntime final : public MiniGameRuntime {
public:
    /// Every later call of `method` takes the next answer; the last one is kept for the rest.
    /// An empty list makes the method unscripted again.
    void Script(std::string method, std::vector<ScriptedAnswer> answers);

    void Call(std::string method, HostValue args, ResultHandler done) override;
    void FrameEnded() override;

    /// Sends `message` as the runtime would, after `delayFrames` (0: at the end of this frame).
    void SendLater(HostMessage message, int delayFrames = 0);

    const std::vector<ReceivedCall>& Calls() const { return calls_; }
    int CallCount(std::string_view method) const;

private:
    struct MethodScript {
        std::string method;
        std::vector<ScriptedAnswer> answers;
        size_t used = 0;
    };
    struct Delayed {
        int framesLeft;
        MiniGameRuntime::Pending item;
    };
    void Queue(MiniGameRuntime::Pending item, int delayFrames);

    std::vector<MethodScript> scripts_;
    std::vector<ReceivedCall> calls_;
    std::vector<Delayed> delayed_;
};

}  // namespace engine::minigame
