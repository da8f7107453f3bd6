#pragma once
// The week of adpolicy in the three output forms. Every form has one verdict per placement
// and hour: "yes", or the refusing gate ("limit date", "working time", "city", "remote switch",
// "interval", ...), or "never" for a placement the policy or the platform never shows.
//
//   text  a header on the build and its settings, then one table per day
//   csv   one line per hour: time,weekday,banner,...,treasure
//   json  {"asset", "parameterIndex", ..., "hours": [{"time", "weekday", "banner": {"allowed",
//         "refusedBy"}, ...}]}

#include <ostream>

#include "AdPolicyOptions.h"
#include "PolicyWeek.h"

namespace adpolicy {

void WriteWeek(const PolicyWeek& week, ReportFormat format, std::ostream& out);

}  // namespace adpolicy
