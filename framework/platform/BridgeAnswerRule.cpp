/*
 * Turns the configured scenario into host replies. A request id is reduced to its event and
 * counted, and that count decides whether the event's configured failures are used up before the
 * result, delay and repeat count are looked up. The counts live as long as the rule, so changing
 * the configuration between requests does not restart them.
 */
#include "framework/platform/BridgeAnswerRule.h"

#include "engine/json/Json.h"
#include "framework/platform/AndroidBridgeProtocol.h"

namespace ZEM {

using engine::android::HostReply;
using Protocol = AdFrame::AndroidBridgeProtocol;

namespace {

template <class Map>
int Lookup(const Map& map, int key, int otherwise) {
    auto it = map.find(key);
    return it == map.end() ? otherwise : it->second;
}

HostReply ToReceiver(std::string payload, int delayFrames) {
    return {Protocol::kReceiverName, Protocol::kReceiverMethod, std::move(payload), delayFrames};
}

}  // namespace

int BridgeAnswerRule::Requests(int event) const { return Lookup(requests_, event, 0); }

std::string BridgeAnswerRule::Info() {
    if (config_.rawInfo) return *config_.rawInfo;
    return engine::json::ToJson(
        Protocol::PlatformInfo{config_.serverType, config_.channel, config_.company, config_.qq});
}

std::string BridgeAnswerRule::AnswerText(int iMsgId, int code) const {
    return engine::json::ToJson(Protocol::Answer{iMsgId, code});
}

std::vector<HostReply> BridgeAnswerRule::Answer(int iMsgId, const std::optional<std::string>&) {
    // Id 307 gives event 7, while the answer still carries the full 307.
    const int event = Protocol::EventOf(iMsgId);
    if (!Protocol::IsAnswered(event)) return {};
    const int nth = ++requests_[event];
    // With failFirstByEvent at 2 for event 5, requests 1 and 2 answer 0 and request 3 gets the
    // configured result.
    const int code = nth <= Lookup(config_.failFirstByEvent, event, 0)
                         ? 0
                         : Lookup(config_.resultByEvent, event, config_.defaultResult);
    const int delay = Lookup(config_.delayByEvent, event, config_.answerDelayFrames);
    std::vector<HostReply> replies;
    // A count of 0 or below leaves the answer out, although the request has been counted.
    for (int i = Lookup(config_.timesByEvent, event, 1); i > 0; --i)
        replies.push_back(ToReceiver(AnswerText(iMsgId, code), delay));
    return replies;
}

// A channel outside 1 to 6 counts as no channel: event 7 goes out as 307 on channel 3 but as plain
// 7 on channel 9.
std::vector<HostReply> BridgeAnswerRule::AfterFrame(int64_t frame) {
    // The host's ids carry its channel the way the game's requests do.
    const int platformId = config_.channel >= 1 && config_.channel <= 6 ? config_.channel : 0;
    std::vector<HostReply> replies;
    for (const auto& m : config_.unsolicited) {
        if (m.afterFrame != frame) continue;
        replies.push_back(
            ToReceiver(m.text ? *m.text : AnswerText(Protocol::MessageId(m.event, platformId), m.result), 0));
    }
    return replies;
}

void SimulatedBridgeHost::Answer(std::string payload) { Send(ToReceiver(std::move(payload), 0)); }

}  // namespace ZEM
