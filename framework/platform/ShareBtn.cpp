/*
 * Allows one recorded share per noon-to-noon day. A click compares the stored day with the current
 * one and either shows a toast or asks the runtime to share; only a successful answer stores the
 * day and raises the event.
 */
#include "framework/platform/ShareBtn.h"

#include "engine/base/Clock.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Settings.h"
#include "engine/ui/Button.h"
#include "framework/platform/MiniGamePlatform.h"
#include "framework/platform/RuntimeHook.h"
#include "framework/ui/Toast.h"

namespace ZEM {

using AdFrame::Platform;
using engine::minigame::HostValue;
using engine::minigame::RuntimeResult;

ShareBtn::State ShareBtn::state;
const engine::ClassStateReset kReset{"ShareBtn", ShareBtn::state};

void ShareBtn::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { OnShareClick(); });
    AdFrame::AdParam* param = ParamsFor(*this);
    // The order matters: the parameter set must exist before its ImgUrl is read. Each branch only
    // hides the object; nothing here shows it again.
    if (!param) {
        Owner().SetActive(false);
    } else if (param->ImgUrl.empty()) {
        engine::Log::Warning("分享图片地址为空，隐藏分享按钮");
        Owner().SetActive(false);
    } else if (!PlatformIsOneOf({Platform::TT, Platform::Wx})) {
        engine::Log::Info("非对应平台");
        Owner().SetActive(false);
    }
}

std::string ShareBtn::ShareDay() {
    engine::DateTime now = engine::Clock::LocalNow();
    // Hours 0 to 11 belong to the day before: 2 March 11:59 gives 1 March, 12:00 gives 2 March.
    // Going back a whole day also crosses month and year ends.
    if (now.hour <= 11) now = now.AddDays(-1);
    return now.ToString("yyyy-MM-dd");
}

// Equality is the whole test, so a stored day other than the current one, even a later one, counts
// as not shared.
bool ShareBtn::HasSharedToday() { return engine::Settings::GetString(ShareDateKey, "") == ShareDay(); }

void ShareBtn::MarkSharedToday() {
    engine::Settings::SetString(ShareDateKey, ShareDay());
    engine::Settings::Save();
}

void ShareBtn::OnShareClick() {
    if (HasSharedToday()) {
        Toast::ShowToast("今天已经领取奖励，分享奖励在每日12点刷新", ToastLength::LENGTH_LONG);
        return;
    }
    ShareAppMessage();
}

void ShareBtn::ShareAppMessage() {
    AdFrame::AdParam* param = AdFrame::AdMgr::GetStaticAdParam();
    if (!param) return;
    CallRuntime(*this, "shareAppMessage", HostValue::Object().Set("imageUrl", HostValue::String(param->ImgUrl)),
                [](const RuntimeResult& result) {
                    if (!result.ok) return;
                    // Recorded before the event is raised, so subscribers already see
                    // HasSharedToday() as true. The day is that of the answer, not of the click.
                    MarkSharedToday();
                    ShareSuccessEvent.Invoke();
                });
}

}  // namespace ZEM
