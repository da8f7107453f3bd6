#pragma once
// Supplies the device advertising identifier (OAID) that behaviour telemetry reports on the
// Huawei quick-game builds. No identifier is fetched from a host: the helper makes a test
// identifier and hands it to the telemetry manager the way a host would, through its named
// method "ReceiveOaid". The telemetry manager sits below this folder and asks for the OAID
// through the helper registered with it (Register).

#include <string>

#include "engine/core/Component.h"

namespace ZEM {

class HuaweiDeviceHelper : public engine::Component {
public:
    /// Same as GetOAID().
    static void GetQGOaid() { GetOAID(); }
    /// Delivers "test_oaid_" + 16 lower-case hex digits of a new GUID to ReceiveOaid of the
    /// telemetry manager (GameBehaviorMgr); logged and dropped when there is none. Returns the
    /// identifier made.
    static std::string GetOAID();
    /// Makes GetOAID the device-id helper the telemetry manager asks on HuaweiRpk builds.
    /// Call once at start-up (content::RegisterPlatformContent does); calling again changes
    /// nothing.
    static void Register();
};

}  // namespace ZEM
