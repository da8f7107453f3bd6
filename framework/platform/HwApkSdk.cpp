/*
 * A retry registers no handler; it relies on the one joined to LoginCallback at OnInit.
 */
#include "framework/platform/HwApkSdk.h"

namespace ZEM::AdFrame {

void HwApkSdk::LoginAgain() { SendUnityMessageToPlatform(GetMessageId(EVENT_LOGIN), std::string("Hw Platform Login")); }

}  // namespace ZEM::AdFrame
