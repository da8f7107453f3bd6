#include "framework/adlimit/AdLimitTable.h"

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "framework/adlimit/NormalAdLimit.h"

namespace ZEM::AdFrame {

AdLimit& AdLimitTable::Create(AdLimitType rule, engine::SceneObject& owner) {
    switch (rule) {
        case AdLimitType::Normal:
            break;
        case AdLimitType::VekSwitch:
        case AdLimitType::TavSwitch:
        case AdLimitType::SolSwitch:
        case AdLimitType::SolSwitchSpecial1:
        case AdLimitType::VekSwitchSpecial1:
            // The remote-switch and store policies are not part of this build yet.
            engine::Log::Warning(engine::Format("ZEM_Ad_Frame The policy for the blocking rule {0} is not available; "
                                                "NormalAdLimit decides instead",
                                                rule),
                                 "ZEM_Ad_Frame");
            break;
    }
    return owner.AddComponent<NormalAdLimit>();
}

}  // namespace ZEM::AdFrame
