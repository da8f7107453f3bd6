#pragma once
// Android application adapters that add nothing to AndroidApkSdk. The ad manager never
// creates them (VivoApk builds get AndroidApkSdk); they exist for builds that name them.

#include "framework/platform/AndroidApkSdk.h"

namespace ZEM::AdFrame {

class VivoApkSdk : public AndroidApkSdk {};
class OhayooSdk : public AndroidApkSdk {};

}  // namespace ZEM::AdFrame
