/*
 * Finds and adds the policy component for a blocking rule or a policy name. One constant table
 * ties each policy's name and rule to the function that adds it, and the lookups and the name list
 * all read that table, so a new policy needs just its row and its header. An unmatched rule falls
 * back to the first row, while an unmatched name yields null.
 */
#include "framework/adlimit/AdLimitTable.h"

#include <optional>

#include "engine/base/TextForm.h"
#include "framework/adlimit/NormalAdLimit.h"
#include "framework/adlimit/SOLOppoRpkAdLimit.h"
#include "framework/adlimit/SOLVivoRpkAdLimit.h"
#include "framework/adlimit/SolAdLimit.h"
#include "framework/adlimit/SolNoSwitchAdLimitSpecial1.h"
#include "framework/adlimit/TavAdLimit.h"
#include "framework/adlimit/VekAdLimit.h"
#include "framework/adlimit/VekAdLimitSpecial1.h"
#include "framework/ads/AdLog.h"

namespace ZEM::AdFrame {

namespace {

// An empty rule marks a policy that can be had by name only.
struct Row {
    std::string_view name;
    std::optional<AdLimitType> rule;
    AdLimit& (*add)(engine::SceneObject&);
};

// Gives every policy the same function signature, so that its address fits Row::add. Policy must
// derive from AdLimit for the returned reference to convert.
template <class Policy>
AdLimit& Add(engine::SceneObject& owner) {
    return owner.AddComponent<Policy>();
}

// The first row must stay NormalAdLimit: RowFor falls back to it, and the warning in Create names
// it.
constexpr Row kRows[] = {
    {"NormalAdLimit", AdLimitType::Normal, &Add<NormalAdLimit>},
    {"VekAdLimit", AdLimitType::VekSwitch, &Add<VekAdLimit>},
    {"TavAdLimit", AdLimitType::TavSwitch, &Add<TavAdLimit>},
    {"SolAdLimit", AdLimitType::SolSwitch, &Add<SolAdLimit>},
    {"SolNoSwitchAdLimitSpecial1", AdLimitType::SolSwitchSpecial1, &Add<SolNoSwitchAdLimitSpecial1>},
    {"VekAdLimitSpecial1", AdLimitType::VekSwitchSpecial1, &Add<VekAdLimitSpecial1>},
    {"SOLOppoRpkAdLimit", std::nullopt, &Add<SOLOppoRpkAdLimit>},
    {"SOLVivoRpkAdLimit", std::nullopt, &Add<SOLVivoRpkAdLimit>},
};

// An empty optional never equals a rule, so the rows without one are not picked here.
const Row& RowFor(AdLimitType rule) {
    for (const Row& row : kRows)
        if (row.rule == rule) return row;
    return kRows[0];
}

}  // namespace

AdLimit& AdLimitTable::Create(AdLimitType rule, engine::SceneObject& owner) {
    const Row& row = RowFor(rule);
    // A row with another rule than the one asked for can only be the fallback, so this tells a
    // real match from it; asking for Normal itself gives no warning.
    if (row.rule != rule)
        AdLog::Warning(engine::Format("The blocking rule {0} has no policy of its own; NormalAdLimit decides",
                                      static_cast<int>(rule)));
    return row.add(owner);
}

// An unknown name adds nothing to the owner and gives null, with no fallback as there is for
// rules.
AdLimit* AdLimitTable::Create(std::string_view policyName, engine::SceneObject& owner) {
    for (const Row& row : kRows)
        if (row.name == policyName) return &row.add(owner);
    return nullptr;
}

// Names the policy that Create would add, so a rule without a row gives "NormalAdLimit".
std::string_view AdLimitTable::PolicyName(AdLimitType rule) { return RowFor(rule).name; }

std::vector<std::string_view> AdLimitTable::PolicyNames() {
    std::vector<std::string_view> names;
    for (const Row& row : kRows) names.push_back(row.name);
    return names;
}

}  // namespace ZEM::AdFrame
