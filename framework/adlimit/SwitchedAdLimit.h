#pragma once
// What every policy with remote switches shares: its own class state per policy class (the
// switches, GD, and copies of the parameter set's JOV_PKG and Changle), and an OnInit that runs
// the base OnInit, copies the two lists and starts the requests. RemoteSwitchAdLimit (a switch
// per package) and StoreSwitchAdLimit (one switch for the whole lists) build on it.
//
// `Self` is the policy class; its .cpp joins `Self::state` to the process-state registry and
// defines the policy's answers, so that every user of the class links that .cpp (a class
// whose members all sit in its header would leave its reset out of the program).

#include <memory>
#include <string>

#include "framework/adlimit/AdLimit.h"

namespace ZEM::AdFrame {

template <class Self, class SwitchState>
class SwitchedAdLimit : public AdLimit {
public:
    // ---- class state of Self ----
    using State = SwitchState;
    static inline State state;
    static inline int& GD = state.GD;
    static inline std::string& JOV_PKG = state.JOV_PKG;
    static inline std::string& Changle = state.Changle;

    /// The base OnInit, the copies of the package and channel lists, then the requests.
    void OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam) override {
        AdLimit::OnInit(param, std::move(selectedParam));
        JOV_PKG = param.JOV_PKG;
        Changle = param.Changle;
        StartRequests();
    }

protected:
    /// Sends the remote-switch requests from JOV_PKG and Changle.
    virtual void StartRequests() = 0;
};

}  // namespace ZEM::AdFrame
