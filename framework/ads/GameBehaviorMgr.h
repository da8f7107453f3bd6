#pragma once
// Behaviour telemetry of bought-traffic (买量包) builds: the ad manager adds this component to
// its own object when the package kind is BoughtTraffic. For now it is an empty component
// that only marks where telemetry runs; the behaviour-telemetry issue fills it in (reports,
// counters, the buy-user check) in place, so the ad manager needs no change then.

#include "engine/core/Component.h"

namespace ZEM {

class GameBehaviorMgr : public engine::Component {};

}  // namespace ZEM
