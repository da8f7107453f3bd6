/*
 * Makes a fresh test identifier on each call and pushes it to the telemetry manager, which is
 * looked up in the scene each time.
 */
#include "framework/platform/HuaweiDeviceHelper.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/base/Random.h"
#include "framework/ads/GameBehaviorMgr.h"

namespace ZEM {

std::string HuaweiDeviceHelper::GetOAID() {
    // Only the first 16 of the GUID's 32 digits are kept.
    std::string oaid = "test_oaid_" + engine::Guid::NewPlainText().substr(0, 16);
    auto* telemetry = engine::FindObjectOfType<GameBehaviorMgr>();
    if (!telemetry) {
        engine::Log::Warning("HuaweiDeviceHelper: no telemetry manager to receive the OAID " + oaid);
        return oaid;
    }
    telemetry->CallMethod("ReceiveOaid", engine::Value(oaid));
    return oaid;
}

void HuaweiDeviceHelper::Register() {
    GameBehaviorMgr::SetDeviceIdHelper([] { GetOAID(); });
}

}  // namespace ZEM
