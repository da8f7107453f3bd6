#pragma once
// The adapters of the quick-game, mini-game and HarmonyOS platforms. They carry no service
// binding in this system and add nothing to AdSdk: they log every request and never grant a
// reward or report a login. A port to one of those platforms fills in its adapter behind the
// same ten operations. (TTSdk has class state of its own: TTSdk.h.)

#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class VivoRpkSdk : public AdSdk {};
class OppoRpkSdk : public AdSdk {};
class HwRpkSdk : public AdSdk {};
class XmRpkSdk : public AdSdk {};
class KwaiSdk : public AdSdk {};
class HonorRpkSdk : public AdSdk {};
class OhosSdk : public AdSdk {};
class WxSdk : public AdSdk {};
class BlibliSdk : public AdSdk {};

}  // namespace ZEM::AdFrame
