/*
 * Asks the current AdMgr, if any, on each enabling.
 */
#include "framework/ads/BannerOnEnable.h"

#include "framework/ads/AdMgr.h"

namespace ZEM::AdFrame {

void BannerOnEnable::OnEnable() {
    if (AdMgr* ads = AdMgr::Instance()) ads->ShowBanner();
}

}  // namespace ZEM::AdFrame
