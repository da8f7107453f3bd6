#pragma once
// What the store-feature buttons ask before they show themselves: the build's platform (the
// ad manager's) and the active parameter set, whose absence they treat as a configuration
// error rather than as defaults.

#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"

namespace ZEM {

/// Whether the ad manager's platform is one of `platforms`.
inline bool PlatformIsOneOf(std::initializer_list<AdFrame::Platform> platforms) {
    const AdFrame::Platform current = AdFrame::AdMgr::Instance()->Platform;
    for (AdFrame::Platform p : platforms)
        if (p == current) return true;
    return false;
}

/// The active parameter set; nullptr, with an error naming `who`, when there is none.
inline AdFrame::AdParam* ParamsFor(const engine::Component& who) {
    AdFrame::AdParam* param = AdFrame::AdMgr::GetStaticAdParam();
    if (!param)
        engine::Log::Error(std::string(who.TypeName()) + ": there is no active ad parameter set; the button hides",
                           who.Owner().Name());
    return param;
}

}  // namespace ZEM
