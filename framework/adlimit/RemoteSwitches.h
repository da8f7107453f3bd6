#pragma once
// The switch values the remote-switch policies keep as class state, and the steps they share:
// which package and channel pairs to request, how an answer writes the switches, and how a
// refusal by a switch is logged. The policy templates (RemoteSwitchAdLimit, StoreSwitchAdLimit)
// give every policy class its own copy of the state.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/adlimit/AnswerSource.h"

namespace ZEM::AdFrame {

/// The state of a policy that asks one switch per configured package.
struct SwitchListState {
    std::vector<int> getGGTypes;  ///< one switch per package, in the order of JOV_PKG; 0 until answered
    int GD = 0;                   ///< the last GD digit received; logged, read by no gate
    std::string JOV_PKG;          ///< copy of the parameter set's
    std::string Changle;          ///< copy of the parameter set's
};

/// The state of a store policy, which asks one switch for the whole package list.
struct StoreSwitchState {
    int getGGType = 0;  ///< the single remote switch
    int GD = 0;         ///< logged only
    std::string JOV_PKG;
    std::string Changle;
};

/// Where the logs of the list policies differ from one class to another.
struct SwitchListWording {
    std::string_view answerJoint = " ==== ";  ///< between the index and the text in "请求返回:  == "
    bool logsFirstSwitchOnly = false;         ///< a refusal names only the first switch, not all
};

/// The placement words of the refusal logs.
inline constexpr std::string_view kBannerWord = "Banner";
inline constexpr std::string_view kOtherNativeWord = "OtherNative";
inline constexpr std::string_view kLoopNativeWord = "LoopNative";
inline constexpr std::string_view kPauseAndResultNativeWord = "PauseAndResultNative";
inline constexpr std::string_view kTreasureWord = "Treasure";

struct RemoteSwitches {
    /// Package i with channel i, each trimmed, for the first n pieces of both comma lists
    /// (empty pieces kept, so two empty lists give one empty pair).
    static std::vector<std::pair<std::string, std::string>> Pairs(std::string_view packages, std::string_view channels);

    /// Writes the answer to request `index` into `s` and logs it; an error is logged and
    /// leaves the switch as it was.
    static void Receive(SwitchListState& s, int index, const ServerAnswer& answer, const SwitchListWording& wording);
    static void Receive(StoreSwitchState& s, const ServerAnswer& answer);

    /// Whether switch `index` passes `test`; a refusal (no switches yet, too few, or the value
    /// fails) writes its log line "ZEM_Ad_Frame Block + <placement> ...".
    static bool Allows(const SwitchListState& s, size_t index, std::string_view placement,
                       const std::function<bool(int)>& test, const SwitchListWording& wording);
};

}  // namespace ZEM::AdFrame
