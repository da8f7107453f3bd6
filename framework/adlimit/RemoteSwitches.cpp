/*
 * Turns the configured lists into request pairs, stores what the server answered and decides
 * placements from the stored numbers. A list policy calls Pairs to size its switches and start its
 * requests; each answer later goes through Receive, which writes into the state passed in. Allows
 * only reads that state, so a placement asked before its answer arrives is tested against the
 * initial 0.
 */
#include "framework/adlimit/RemoteSwitches.h"

#include <algorithm>

#include "engine/base/Strings.h"
#include "engine/base/TextForm.h"
#include "framework/adlimit/RemoteSwitchAnswer.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

std::vector<std::pair<std::string, std::string>> RemoteSwitches::Pairs(std::string_view packages,
                                                                       std::string_view channels) {
    const std::vector<std::string> p = engine::text::Split(packages, ',');
    const std::vector<std::string> c = engine::text::Split(channels, ',');
    std::vector<std::pair<std::string, std::string>> pairs;
    // Surplus entries of the longer list are dropped: packages "a, b,c" with channels "1,2" give
    // (a,1) and (b,2).
    const size_t n = std::min(p.size(), c.size());
    pairs.reserve(n);
    for (size_t i = 0; i < n; ++i) pairs.emplace_back(engine::text::Trim(p[i]), engine::text::Trim(c[i]));
    return pairs;
}

void RemoteSwitches::Receive(SwitchListState& s, int index, const ServerAnswer& answer,
                             const SwitchListWording& wording) {
    if (!answer.ok) {
        AdLog::Error("请求错误: " + answer.error);
        return;
    }
    AdLog::Info("请求返回:  == " + engine::ToText(index) + std::string(wording.answerJoint) + answer.text);
    const RemoteSwitchAnswer parsed = RemoteSwitchAnswer::Parse(answer.text);
    // The list is the one OnInit made; only a reset of the process state while the request ran
    // could have shortened it.
    if (parsed.GG && index >= 0 && static_cast<size_t>(index) < s.getGGTypes.size()) {
        s.getGGTypes[static_cast<size_t>(index)] = *parsed.GG;
        AdLog::Info("getGGTypes[" + engine::ToText(index) + "]: " + engine::ToText(*parsed.GG));
    }
    // GD belongs to the whole state, not to one index, so among several requests the last answer
    // to arrive with this digit wins.
    if (parsed.GD) {
        s.GD = *parsed.GD;
        AdLog::Info("GD: " + engine::ToText(*parsed.GD));
    }
}

void RemoteSwitches::Receive(StoreSwitchState& s, const ServerAnswer& answer) {
    if (!answer.ok) {
        AdLog::Error("请求错误: " + answer.error);
        return;
    }
    AdLog::Info("请求返回: " + answer.text);
    const RemoteSwitchAnswer parsed = RemoteSwitchAnswer::Parse(answer.text);
    // Each digit is stored on its own: "GG2" sets the switch to 2 and leaves GD as it was.
    if (parsed.GG) {
        s.getGGType = *parsed.GG;
        AdLog::Info("getGGType: " + engine::ToText(*parsed.GG));
    }
    if (parsed.GD) {
        s.GD = *parsed.GD;
        AdLog::Info("GD: " + engine::ToText(*parsed.GD));
    }
}

bool RemoteSwitches::Allows(const SwitchListState& s, size_t index, std::string_view placement,
                            const std::function<bool(int)>& test, const SwitchListWording& wording) {
    const std::string block = "ZEM_Ad_Frame Block + " + std::string(placement);
    if (s.getGGTypes.empty()) {
        AdLog::Info(block + " getGGTypes数组为空或未初始化");
        return false;
    }
    // The log names the length needed, so index 1 on a list of one reports 2.
    if (index >= s.getGGTypes.size()) {
        AdLog::Info(engine::Format("{0} Block + {1} getGGTypes数组长度不足{2}", AdLog::kTag, placement,
                                   static_cast<int64_t>(index + 1)));
        return false;
    }
    if (test(s.getGGTypes[index])) return true;
    std::vector<std::string> values;
    for (int v : s.getGGTypes) values.push_back(engine::ToText(v));
    // An empty list has already returned above, so values has a first element here.
    AdLog::Info(block + " " + (wording.logsFirstSwitchOnly ? values.front() : engine::text::Join(values, ",")));
    return false;
}

}  // namespace ZEM::AdFrame
