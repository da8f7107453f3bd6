#include "framework/adlimit/NormalAdLimit.h"

namespace ZEM::AdFrame {

bool NormalAdLimit::CanShowBanner() {
    if (!BlackWhiteOpen) return false;
    if (IsLimitTime()) return false;
    if (IsWorkingTime()) return false;
    return !IsLimitLocation();
}

bool NormalAdLimit::CanShowTreasure() {
    if (!HasTreasure) return false;
    if (IsLimitOver_treasure()) return false;
    if (IsWorkingTime()) return false;
    return !IsLimitLocation();
}

void NormalAdLimit::OnInit(const AdParam& param, std::shared_ptr<SelectedDatesScriptObject> selectedParam) {
    AdLimit::OnInit(param, std::move(selectedParam));
    CheckLimitLocalition();
}

}  // namespace ZEM::AdFrame
