#pragma once
// The adapter of the Honor application build (HonorApk): failures are reported
// (StoreApkSdk). It has no retry: LoginAgain does nothing, so the launch page's retry button
// stays without effect on this store.

#include "framework/platform/StoreApkSdk.h"

namespace ZEM::AdFrame {

class HonorApkSdk : public StoreApkSdk {};

}  // namespace ZEM::AdFrame
