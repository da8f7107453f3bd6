#include "framework/ui/HUDShowBtn.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"
#include "framework/ui/HUDMgr.h"

namespace ZEM {

using namespace engine;

void HUDShowBtn::OnStart() {
    btn = GetComponent<Button>();
    if (!btn) return;

    message_ = HUDMessage("提示", "要观看视频解锁角色吗");
    message_.BtnShow = true;
    message_.CloseBtnEnable = false;
    message_.CloseEnable = true;
    message_.ConfirmText = "观看";
    message_.CancelText = "取消";
    message_.Scale = ZEM::Scale::Middle;
    // The window outlives this button (it survives scene loads), so its actions hold a handle.
    Ref<HUDShowBtn> self = this;
    message_.ConfirmAction = [self] {
        if (self) self->Watch();
    };
    message_.CancelAction = [self] {
        if (self) self->Cancel();
    };

    btn->onClick.AddListener(*this, [this] { hudwnd = HUDMgr::ShowHUD(message_); });
}

void HUDShowBtn::Watch() {
    // No binding and no listener: nothing to pay out, so no video is asked for.
    if (rewardEvent.BindingCount() == 0 && rewardEvent.ListenerCount() == 0) return;
    Ref<HUDShowBtn> self = this;
    if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance())
        ads->ShowReward([self] {
            if (self) self->rewardEvent.Invoke();
        });
}

void HUDShowBtn::Cancel() {
    if (hudwnd) hudwnd->CloseWnd();
    Log::Info("取消观看视频");
}

}  // namespace ZEM
