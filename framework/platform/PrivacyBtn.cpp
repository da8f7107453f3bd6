/*
 * Attaches the click action first, then hides the object on the listed platforms; a click sends a
 * single bridge message and handles no answer.
 */
#include "framework/platform/PrivacyBtn.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/AndroidApkSdk.h"

namespace ZEM {

using AdFrame::Platform;

void PrivacyBtn::OnStart() {
    if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(*this, [this] { OnClick(); });
    // The list names where to hide, so a platform added to the enum later shows the button until
    // it is listed here.
    switch (AdFrame::AdMgr::Instance()->Platform) {
        case Platform::VivoRpk:
        case Platform::TT:
        case Platform::Kuaishou:
        case Platform::Wx:
        case Platform::Blibli:
        case Platform::Editor:
        case Platform::LiveStreamLink:
            Owner().SetActive(false);
            break;
        default:
            break;
    }
}

void PrivacyBtn::OnClick() {
    AdFrame::AndroidApkSdk::SendUnityMessageToPlatform(AdFrame::AndroidApkSdk::EVENT_PRIVACY, std::nullopt);
}

}  // namespace ZEM
