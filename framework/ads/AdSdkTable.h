#pragma once
// Which SDK adapter serves which platform. The rows of the adapters this folder defines are
// built in (AdSdkTable.cpp); the Android application builds (VivoApk, OppoApk, HuaweiApk,
// HuaweiApkTest, XiaomiApk, HonorApk) are served by the Android host adapters, which live
// above this folder and add their rows with Register at start-up. Until they do, those
// platforms get no adapter and the ad manager logs why. Every other platform, Editor and
// 直播链接 included, gets EditorSdk.
//
// Rows are configuration of the program, not game state: ProcessState::ResetAll keeps them.

#include <functional>

#include "engine/core/SceneObject.h"
#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class AdSdkTable {
public:
    /// Adds the adapter to the ad manager's object and returns it.
    using Factory = std::function<AdSdk&(engine::SceneObject& owner)>;

    /// Makes `make` the row of `platform`, replacing the built-in or an earlier one.
    static void Register(AdFrame::Platform platform, Factory make);
    template <class T>
    static void Register(AdFrame::Platform platform) {
        Register(platform, [](engine::SceneObject& owner) -> AdSdk& { return owner.AddComponent<T>(); });
    }
    /// Drops a registered row; the built-in row (if any) serves again.
    static void Unregister(AdFrame::Platform platform);

    /// Adds the adapter for `platform` to `owner`; nullptr, with an error naming the platform,
    /// for an Android application build whose adapter has not been registered.
    static AdSdk* Create(AdFrame::Platform platform, engine::SceneObject& owner);
    /// True for the platforms that talk to an Android host application.
    static bool IsAndroidHostPlatform(AdFrame::Platform platform);
};

}  // namespace ZEM::AdFrame
