/*
 * Maps a platform to the adapter that serves it. Create searches two tables in a fixed order: the
 * registered rows first, then the built-in ones. A platform found in neither gets no adapter if it
 * needs an Android host, and EditorSdk otherwise. Each row holds a factory that adds its component
 * to the owner it is given.
 */
#include "framework/ads/AdSdkTable.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "framework/ads/AdLog.h"
#include "framework/ads/AdSdkAdapters.h"
#include "framework/ads/EditorSdk.h"
#include "framework/ads/TTSdk.h"

namespace ZEM::AdFrame {

namespace {

// Each instantiation is a separate plain function, so its address can serve as a table row. The
// return converts to AdSdk&, so T must derive from AdSdk.
template <class T>
AdSdk& Make(engine::SceneObject& owner) {
    return owner.AddComponent<T>();
}

std::map<Platform, AdSdkTable::Factory>& BuiltIn() {
    static std::map<Platform, AdSdkTable::Factory> rows = {
        {Platform::VivoRpk, &Make<VivoRpkSdk>},
        {Platform::OppoRpk, &Make<OppoRpkSdk>},
        {Platform::HuaweiRpk, &Make<HwRpkSdk>},
        {Platform::HuaweiRpkTest, &Make<HwRpkSdk>},
        {Platform::XiaomiRpk, &Make<XmRpkSdk>},
        {Platform::Kuaishou, &Make<KwaiSdk>},
        {Platform::HonorRpk, &Make<HonorRpkSdk>},
        {Platform::TT, &Make<TTSdk>},
        {Platform::Ohos, &Make<OhosSdk>},
        {Platform::OhosTestId, &Make<OhosSdk>},
        {Platform::Wx, &Make<WxSdk>},
        {Platform::Blibli, &Make<BlibliSdk>},
    };
    return rows;
}

std::map<Platform, AdSdkTable::Factory>& Registered() {
    // Built at the first call, so Register also works while other files' static objects are still
    // being constructed.
    static std::map<Platform, AdSdkTable::Factory> rows;
    return rows;
}

}  // namespace

void AdSdkTable::Register(Platform platform, Factory make) {
    // An empty factory is ignored, so Create never finds a row it cannot call.
    if (make) Registered()[platform] = std::move(make);
}

void AdSdkTable::Unregister(Platform platform) { Registered().erase(platform); }

bool AdSdkTable::IsAndroidHostPlatform(Platform p) {
    switch (p) {
        case Platform::VivoApk:
        case Platform::OppoApk:
        case Platform::HuaweiApk:
        case Platform::HuaweiApkTest:
        case Platform::XiaomiApk:
        case Platform::HonorApk:
            return true;
        default:
            return false;
    }
}

AdSdk* AdSdkTable::Create(Platform platform, engine::SceneObject& owner) {
    if (auto it = Registered().find(platform); it != Registered().end()) return &it->second(owner);
    if (auto it = BuiltIn().find(platform); it != BuiltIn().end()) return &it->second(owner);
    // Tested after both lookups, so a registered host adapter has already been returned by now.
    if (IsAndroidHostPlatform(platform)) {
        AdLog::Error(engine::Format("No SDK adapter for the platform {0}: it talks to an Android "
                                          "host application, and no Android host adapter has been registered "
                                          "(AdSdkTable::Register); advertisements and login are unavailable",
                                    platform));
        return nullptr;
    }
    return &owner.AddComponent<EditorSdk>();
}

}  // namespace ZEM::AdFrame
