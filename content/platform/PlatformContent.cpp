#include "content/platform/PlatformContent.h"

#include "engine/core/Resources.h"
#include "framework/platform/AndroidSdkRows.h"

namespace content {

void RegisterPlatformContent() {
    engine::Resources::RegisterTemplate("UI/Wnd/PrivacyWnd", BuildPrivacyWnd);
    ZEM::AdFrame::RegisterAndroidSdkRows();
}

}  // namespace content
