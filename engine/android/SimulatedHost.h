#pragma once
// An Android host that runs inside the process. It knows no protocol: it records every
// message the game sends, asks an injected answer rule what to reply (to which object and
// method, with what text, how many frames later) and what platform information to report,
// and delivers the replies between frames as a real host's message queue does. The rule may
// also send replies of its own accord after any frame. The game's own rule, which speaks its
// bridge protocol, lives with the game (framework/platform/BridgeAnswerRule.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/android/AndroidHost.h"

namespace engine::android {

/// A string the host sends to the game: `payload` for `method` of the object named `object`.
struct HostReply {
    std::string object;
    std::string method;
    std::string payload;
    int delayFrames = 0;  ///< 0: delivered when the current frame ends; k: k frames later
};

/// One message the host received.
struct ReceivedMessage {
    int id;
    std::optional<std::string> payload;
};

/// Decides what a simulated host says.
class HostAnswerRule {
public:
    virtual ~HostAnswerRule() = default;
    /// The host's platform information (its getInfo answer).
    virtual std::string Info() = 0;
    /// The replies to one game-to-host message; none for a one-way message or one the host
    /// leaves unanswered.
    virtual std::vector<HostReply> Answer(int iMsgId, const std::optional<std::string>& strJson) = 0;
    /// Replies the host sends unasked once frame `frame` has ended (1 for the first frame
    /// after the host was installed).
    virtual std::vector<HostReply> AfterFrame(int64_t /*frame*/) { return {}; }
};

class SimulatedHost : public HostActivity {
public:
    /// A host answering by `rule`; without one it records only: it answers nothing and reports
    /// empty platform information.
    explicit SimulatedHost(std::shared_ptr<HostAnswerRule> rule = nullptr);

    std::string getInfo() override;
    void SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) override;
    std::shared_ptr<HostVibrator> getSystemService(std::string_view name) override;

    HostAnswerRule& Rule() { return *rule_; }
    const std::vector<ReceivedMessage>& Received() const { return received_; }
    /// Ids of the received messages, in order.
    std::vector<int> ReceivedIds() const;
    /// Durations asked of the "vibrator" service (a pattern adds each of its steps).
    const std::vector<int64_t>& Vibrations() const { return vibrations_; }
    /// Sends `reply` as the host would, also without a request (to test the game).
    void Send(HostReply reply);
    /// Frames ended since the host was installed.
    int64_t FramesSeen() const { return frames_; }

    /// Called after every frame by the module: releases replies whose delay has passed, then
    /// asks the rule for replies of its own.
    void FrameEnded();

private:
    struct Delayed {
        int framesLeft;
        HostReply reply;
    };
    class Vibrator;

    std::shared_ptr<HostAnswerRule> rule_;
    std::vector<ReceivedMessage> received_;
    std::vector<Delayed> delayed_;
    std::vector<int64_t> vibrations_;
    int64_t frames_ = 0;
};

}  // namespace engine::android
