#pragma once
// Which ad-limit policy serves which blocking rule. The ad manager asks this table at its
// initialisation; each policy of the build has one row in AdLimitTable.cpp.

#include "engine/core/SceneObject.h"
#include "framework/adlimit/AdLimit.h"

namespace ZEM::AdFrame {

struct AdLimitTable {
    /// Adds the policy for `rule` to `owner` and returns it. Normal and any value without a
    /// policy of its own get NormalAdLimit.
    static AdLimit& Create(AdLimitType rule, engine::SceneObject& owner);
};

}  // namespace ZEM::AdFrame
