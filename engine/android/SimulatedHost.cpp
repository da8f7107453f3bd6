/*
 * Records what the game sends and turns the rule's answers into queued host messages. Replies
 * without a delay go straight to AndroidHost's queue; the others wait in a list that FrameEnded
 * counts down before it asks the rule for unrequested replies.
 */
#include "engine/android/SimulatedHost.h"

namespace engine::android {

class SimulatedHost::Vibrator final : public HostVibrator {
public:
    explicit Vibrator(SimulatedHost& host) : host_(host) {}
    void vibrate(int64_t ms) override { host_.vibrations_.push_back(ms); }
    // The repeat argument is ignored, so a pattern is recorded once.
    void vibrate(const std::vector<int64_t>& pattern, int) override {
        for (int64_t ms : pattern) host_.vibrations_.push_back(ms);
    }

private:
    // Not owned: a vibrator must not be used after its host is gone.
    SimulatedHost& host_;
};

namespace {

class SilentRule final : public HostAnswerRule {
public:
    std::string Info() override { return ""; }
    std::vector<HostReply> Answer(int, const std::optional<std::string>&) override { return {}; }
};

}  // namespace

// A null rule is replaced here, so the other methods use rule_ without a check.
SimulatedHost::SimulatedHost(std::shared_ptr<HostAnswerRule> rule)
    : rule_(rule ? std::move(rule) : std::make_shared<SilentRule>()) {}

std::string SimulatedHost::getInfo() { return rule_->Info(); }

void SimulatedHost::SendUnityMessageToPlatform(int iMsgId, const std::optional<std::string>& strJson) {
    received_.push_back({iMsgId, strJson});
    for (HostReply& reply : rule_->Answer(iMsgId, strJson)) Send(std::move(reply));
}

std::shared_ptr<HostVibrator> SimulatedHost::getSystemService(std::string_view name) {
    if (name == "vibrator") return std::make_shared<Vibrator>(*this);
    return nullptr;
}

std::vector<int> SimulatedHost::ReceivedIds() const {
    std::vector<int> ids;
    for (const auto& m : received_) ids.push_back(m.id);
    return ids;
}

void SimulatedHost::Send(HostReply reply) {
    if (reply.delayFrames <= 0) {
        AndroidHost::SendToGame(std::move(reply.object), std::move(reply.method), std::move(reply.payload));
        return;
    }
    delayed_.push_back({reply.delayFrames, std::move(reply)});
}

void SimulatedHost::FrameEnded() {
    ++frames_;
    std::vector<Delayed> keep;
    std::vector<HostReply> due;
    for (auto& d : delayed_) {
        // A delay of 1 set during a frame drops to 0 at that frame's end and stays, then to -1 at
        // the next and goes out.
        if (--d.framesLeft < 0)
            due.push_back(std::move(d.reply));
        else
            keep.push_back(std::move(d));
    }
    // Must precede the AfterFrame replies below, whose delayed ones are added to this list.
    delayed_.swap(keep);
    for (auto& reply : due) {
        // With the delay cleared, Send queues the reply instead of parking it again.
        reply.delayFrames = 0;
        Send(std::move(reply));
    }
    for (HostReply& reply : rule_->AfterFrame(frames_)) Send(std::move(reply));
}

}  // namespace engine::android
