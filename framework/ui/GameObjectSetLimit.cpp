#include "framework/ui/GameObjectSetLimit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM {

void GameObjectSetLimit::OnCreate() {
    // The answer is set once: hiding and then showing again would disable and re-enable the
    // object's other components on the way.
    bool visible = !isActive;
    if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance())
        if (std::find(platforms.begin(), platforms.end(), ads->Platform) != platforms.end()) visible = isActive;
    Owner().SetActive(visible);
}

}  // namespace ZEM
