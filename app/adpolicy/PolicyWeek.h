#pragma once
// One week of a build's ad-limit policy, hour by hour: the game's ad manager initialises with
// the given parameter set (so it picks the policy by rule, or keeps the one named), the clock
// stands at the first second of each hour, game time runs on by an hour between them, and
// each placement is requested through the manager as the game requests it. Whether the
// request reached the SDK adapter is the answer; the policy's noted gate is the reason.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdPolicyOptions.h"
#include "framework/adlimit/AdGate.h"
#include "framework/ads/AdParam.h"

namespace adpolicy {

/// The placements of one hour, in report order.
enum class Placement { Banner, OtherNative, LoopNative, PauseNative, ResultNative, Treasure };
inline constexpr std::array<Placement, 6> kPlacements = {Placement::Banner,       Placement::OtherNative,
                                                         Placement::LoopNative,   Placement::PauseNative,
                                                         Placement::ResultNative, Placement::Treasure};
/// "banner", "other native", "loop native", "pause native", "result native", "treasure".
std::string_view EnumName(Placement p);

struct Verdict {
    bool allowed = false;
    /// The gate that refused; empty for a refusal by a placement the policy (or the platform)
    /// never shows.
    std::optional<ZEM::AdFrame::AdGate> refusedBy;
};

struct HourVerdicts {
    engine::DateTime at;
    std::array<Verdict, kPlacements.size()> verdicts;
};

struct PolicyWeek {
    std::string error;  ///< why the week could not be run; empty when it ran
    std::string assetPath;
    int index = 0;     ///< the parameter set used
    int setCount = 0;  ///< how many the asset holds
    ZEM::AdFrame::AdParam param;
    std::string policy;  ///< the class that answered
    engine::DateTime start;
    std::vector<std::string> answers;  ///< what the servers were made to say, for the header
    std::vector<std::string> notes;    ///< flags without effect and other things worth knowing
    std::vector<int> specialDates;     ///< per day, the special-date number (0: none)
    std::vector<HourVerdicts> hours;   ///< 168, from the start
};

/// Runs the week. `asset` must hold a parameter set at `index` with valid limit dates (the
/// tool checks that first). Uses and afterwards resets the process state and the clock.
PolicyWeek ExplainWeek(std::shared_ptr<ZEM::AdFrame::AdParamScriptObject> asset, int index,
                       const std::string& assetPath, const AdPolicyOptions& options);

}  // namespace adpolicy
