#pragma once
// Supplies the device advertising identifier (OAID) that behaviour telemetry reports. No
// identifier is fetched from a host: the helper makes a test identifier and hands it to the
// telemetry manager the way a host would, through its named method "ReceiveOaid".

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
};

}  // namespace ZEM
