#pragma once
// Base of the two store policies (SOLOppoRpkAdLimit, SOLVivoRpkAdLimit), which mix one remote
// switch with the base gates. At OnInit it sends one request to the remote-switch server for
// the whole package and channel lists (not split at commas, not trimmed); the answer fills the
// single switch once. They never start the location lookup.
//
// `Self` is the policy class: each one keeps its own class state (getGGType, GD, JOV_PKG,
// Changle).

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/TextForm.h"
#include "framework/adlimit/RemoteSwitchEndpoint.h"
#include "framework/adlimit/RemoteSwitches.h"
#include "framework/adlimit/SwitchedAdLimit.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

template <class Self>
class StoreSwitchAdLimit : public SwitchedAdLimit<Self, StoreSwitchState> {
    using Base = SwitchedAdLimit<Self, StoreSwitchState>;

public:
    static inline int& getGGType = Base::state.getGGType;

protected:
    void StartRequests() override {
        this->StartRoutine(Request(RemoteSwitchEndpoint::Url(Base::JOV_PKG, Base::Changle)));
    }
    /// The switch is above 1; otherwise logs `refusal` followed by the switch and refuses.
    bool SwitchAllows(std::string_view refusal) {
        if (getGGType > 1) return true;
        AdLog::Info(std::string(refusal) + engine::ToText(getGGType));
        return this->Refuse(AdGate::RemoteSwitch);
    }

private:
    engine::Routine Request(std::string url) {
        auto answer = std::make_shared<ServerAnswer>();
        co_await AdLimit::Fetch(std::move(url), answer);
        RemoteSwitches::Receive(Base::state, *answer);
    }
};

}  // namespace ZEM::AdFrame
