#pragma once
// Puts the Android host adapters into the ad manager's adapter table: VivoApk and OppoApk
// get AndroidApkSdk, HuaweiApk and HuaweiApkTest HwApkSdk, XiaomiApk XmApkSdk, HonorApk
// HonorApkSdk. Call once at start-up, before the ad manager initialises; calling it again
// changes nothing.

namespace ZEM::AdFrame {

void RegisterAndroidSdkRows();

}  // namespace ZEM::AdFrame
