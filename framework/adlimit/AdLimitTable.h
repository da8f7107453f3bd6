#pragma once
// Which ad-limit policy serves which blocking rule. The ad manager asks this table at its
// initialisation; each policy of the build has one row in AdLimitTable.cpp. The two store
// policies have rows without a rule: a build that wants one creates it by name and sets
// AdMgr::CurLimit before the manager initialises.

#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "framework/adlimit/AdLimit.h"

namespace ZEM::AdFrame {

struct AdLimitTable {
    /// Adds the policy for `rule` to `owner` and returns it. Normal and any value without a
    /// policy of its own (logged as a warning) get NormalAdLimit.
    static AdLimit& Create(AdLimitType rule, engine::SceneObject& owner);
    /// Adds the policy of that class name to `owner`; nullptr for a name without a row.
    static AdLimit* Create(std::string_view policyName, engine::SceneObject& owner);
    /// The class name of the policy that serves `rule`.
    static std::string_view PolicyName(AdLimitType rule);
    /// Every policy's class name, the rule policies first, in the order of their rules.
    static std::vector<std::string_view> PolicyNames();
};

}  // namespace ZEM::AdFrame
