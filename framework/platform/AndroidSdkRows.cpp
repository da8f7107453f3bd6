/*
 * Binds each Android store platform to an adapter type at compile time, so a further store needs
 * its header included here and a row of its own; several platforms may share one type.
 */
#include "framework/platform/AndroidSdkRows.h"

#include "framework/ads/AdSdkTable.h"
#include "framework/platform/AndroidApkSdk.h"
#include "framework/platform/HonorApkSdk.h"
#include "framework/platform/HwApkSdk.h"
#include "framework/platform/XmApkSdk.h"

namespace ZEM::AdFrame {

void RegisterAndroidSdkRows() {
    AdSdkTable::Register<AndroidApkSdk>(Platform::VivoApk);
    AdSdkTable::Register<AndroidApkSdk>(Platform::OppoApk);
    AdSdkTable::Register<HwApkSdk>(Platform::HuaweiApk);
    AdSdkTable::Register<HwApkSdk>(Platform::HuaweiApkTest);
    AdSdkTable::Register<XmApkSdk>(Platform::XiaomiApk);
    AdSdkTable::Register<HonorApkSdk>(Platform::HonorApk);
}

}  // namespace ZEM::AdFrame
