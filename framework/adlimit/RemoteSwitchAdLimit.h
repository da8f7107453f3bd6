#pragma once
// Base of the policies an operator switches per package from the remote-switch server
// (VekAdLimit, VekAdLimitSpecial1, SolAdLimit, TavAdLimit). At OnInit it asks the server once
// per configured package for its switch digit, concurrently; the answers arrive in any order
// and each writes only its own switch. They are never refreshed, and a failed request leaves
// its switch at 0. The policy answers placements from the switches alone.
//
// `Self` is the policy class: each one keeps its own class state (getGGTypes, GD, JOV_PKG,
// Changle), and says with `static constexpr SwitchListWording kWording` where its logs differ.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/adlimit/RemoteSwitchEndpoint.h"
#include "framework/adlimit/RemoteSwitches.h"
#include "framework/adlimit/SwitchedAdLimit.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

template <class Self>
class RemoteSwitchAdLimit : public SwitchedAdLimit<Self, SwitchListState> {
    using Base = SwitchedAdLimit<Self, SwitchListState>;

public:
    static inline std::vector<int>& getGGTypes = Base::state.getGGTypes;

protected:
    /// One request per package and channel pair; every switch starts at 0.
    void StartRequests() override {
        const auto pairs = RemoteSwitches::Pairs(Base::JOV_PKG, Base::Changle);
        getGGTypes.assign(pairs.size(), 0);
        for (size_t i = 0; i < pairs.size(); ++i)
            this->StartRoutine(
                Request(static_cast<int>(i), RemoteSwitchEndpoint::Url(pairs[i].first, pairs[i].second)));
    }
    /// Switch `index` passes `test`; otherwise the refusal is logged and noted.
    bool SwitchAllows(size_t index, std::string_view placement, const std::function<bool(int)>& test) {
        if (RemoteSwitches::Allows(Base::state, index, placement, test, Self::kWording)) return true;
        return this->Refuse(AdGate::RemoteSwitch);
    }
    /// Switch `index` is above `threshold`.
    bool SwitchAbove(size_t index, int threshold, std::string_view placement) {
        return SwitchAllows(index, placement, [threshold](int gg) { return gg > threshold; });
    }
    bool FirstSwitchAbove(int threshold, std::string_view placement) { return SwitchAbove(0, threshold, placement); }

private:
    engine::Routine Request(int index, std::string url) {
        AdLog::Info("请求URL: " + url);
        auto answer = std::make_shared<ServerAnswer>();
        co_await AdLimit::Fetch(std::move(url), answer);
        RemoteSwitches::Receive(Base::state, index, *answer, Self::kWording);
    }
};

}  // namespace ZEM::AdFrame
