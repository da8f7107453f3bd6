#pragma once
// This game's answer rule for the simulated Android host (engine/android/SimulatedHost.h): it
// speaks the bridge protocol (AndroidBridgeProtocol.h) as a real host application does. It
// reports the configured platform information, answers every request of an answered event
// (advertising and game-centre initialisation, rewarded video, login) with
// {"iMsgId":<request id>,"iPararm1":<code>} to the hidden receiver, and plays the configured
// scenario: the first N answers of an event failing, answers repeated, late or left out, and
// answers sent unasked after a given frame (SimulatedHostConfig.h).

#include <map>
#include <memory>

#include "engine/android/SimulatedHost.h"
#include "framework/platform/SimulatedHostConfig.h"

namespace ZEM {

class BridgeAnswerRule final : public engine::android::HostAnswerRule {
public:
    explicit BridgeAnswerRule(SimulatedHostConfig config = {}) : config_(std::move(config)) {}

    /// The configuration in force; a test may change it between requests.
    SimulatedHostConfig& Config() { return config_; }
    /// Requests of `event` received so far.
    int Requests(int event) const;

    std::string Info() override;
    std::vector<engine::android::HostReply> Answer(int iMsgId, const std::optional<std::string>& strJson) override;
    std::vector<engine::android::HostReply> AfterFrame(int64_t frame) override;

    /// The answer text of `event` with `code`, as the host words it on the configured channel.
    std::string AnswerText(int iMsgId, int code) const;

private:
    SimulatedHostConfig config_;
    std::map<int, int> requests_;
};

/// A simulated host that answers by this game's rule; what tests and the command line install.
class SimulatedBridgeHost final : public engine::android::SimulatedHost {
public:
    explicit SimulatedBridgeHost(SimulatedHostConfig config = {})
        : SimulatedHost(std::make_shared<BridgeAnswerRule>(std::move(config))) {}

    BridgeAnswerRule& Bridge() { return static_cast<BridgeAnswerRule&>(Rule()); }
    SimulatedHostConfig& Config() { return Bridge().Config(); }
    /// Sends `payload` to the game's receiver as the host would, also unasked.
    void Answer(std::string payload);
};

}  // namespace ZEM
