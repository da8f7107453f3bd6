/*
 * Hands the resource system one builder function per window path; it must run before
 * BuildStartScene, because adding AdMgr there initialises it and the adapter rows have to exist by
 * then.
 */
#include "content/platform/PlatformContent.h"

#include "engine/core/Resources.h"
#include "framework/platform/AndroidSdkRows.h"
#include "framework/platform/HuaweiDeviceHelper.h"

namespace content {

void RegisterPlatformContent() {
    engine::Resources::RegisterTemplate("UI/Wnd/PrivacyWnd", BuildPrivacyWnd);
    engine::Resources::RegisterTemplate("UI/Wnd/TTSliderWnd", BuildTTSliderWnd);
    engine::Resources::RegisterTemplate("UI/Wnd/FeedSubWnd", BuildFeedSubWnd);
    ZEM::AdFrame::RegisterAndroidSdkRows();
    ZEM::HuaweiDeviceHelper::Register();
}

}  // namespace content
