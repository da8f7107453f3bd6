/*
 * Combines the inherited gates into the answers for banners and the treasure chest.
 */
#include "framework/adlimit/NormalAdLimit.h"

namespace ZEM::AdFrame {

bool NormalAdLimit::CanShowBanner() {
    if (!BlackWhiteOpen) return Refuse(AdGate::MasterSwitch);
    return DateTimeAndPlaceAllow();
}

bool NormalAdLimit::CanShowTreasure() {
    if (!HasTreasure) return Refuse(AdGate::NoTreasure);
    return TreasureDateTimeAndPlaceAllow();
}

void NormalAdLimit::OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam) {
    // The base runs first because the lookup depends on the settings it copies.
    AdLimit::OnInit(param, std::move(selectedParam));
    CheckLimitLocalition();
}

}  // namespace ZEM::AdFrame
