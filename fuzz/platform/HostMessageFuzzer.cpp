// Feeds the Android adapters what a host may send: the input picks the adapter (base, Huawei,
// Xiaomi, Honor), the channel and the simulated host's answers and scenario, and the rest, line by line,
// is delivered as host messages, alternately through the receiver object between frames and
// straight to OnMessageFromPlatform2Unity, while a login and a rewarded video are pending.
// Beyond what the sanitizers catch, it checks that one rewarded video never pays twice and
// that the base adapter reports login success at most once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/android/AndroidHost.h"
#include "engine/core/Engine.h"
#include "engine/base/ProcessState.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdMgr.h"
#include "framework/platform/AndroidApkSdk.h"
#include "framework/platform/BridgeAnswerRule.h"
#include "framework/platform/HonorApkSdk.h"
#include "framework/platform/HwApkSdk.h"
#include "framework/platform/XmApkSdk.h"

namespace {

using namespace ZEM::AdFrame;

constexpr int kMaxMessages = 64;
constexpr float kFrame = 1.0f / 60.0f;

AndroidApkSdk& MakeAdapter(uint8_t kind, engine::SceneObject& owner) {
    switch (kind % 4) {
        case 1:
            return owner.AddComponent<HwApkSdk>();
        case 2:
            return owner.AddComponent<XmApkSdk>();
        case 3:
            return owner.AddComponent<HonorApkSdk>();
        default:
            return owner.AddComponent<AndroidApkSdk>();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    engine::ProcessState::ResetAll();
    auto game = std::make_unique<engine::Engine>();
    game->AddModule<engine::android::AndroidHostModule>();

    ZEM::SimulatedHostConfig config;
    config.channel = data[1] % 8;
    config.defaultResult = (data[0] >> 2) & 1;
    config.answerDelayFrames = (data[0] >> 3) & 3;
    // The tester's scenarios too: a login failing first, answered twice or never.
    config.failFirstByEvent[AndroidApkSdk::EVENT_LOGIN] = (data[0] >> 5) & 1;
    config.timesByEvent[AndroidApkSdk::EVENT_LOGIN] = (data[0] >> 6) & 3;
    config.timesByEvent[AndroidApkSdk::EVENT_ADVIDEO] = 1 + ((data[1] >> 3) & 1);
    engine::android::AndroidHost::Install(std::make_shared<ZEM::SimulatedBridgeHost>(config));

    engine::SceneObject& owner = engine::SceneObject::Create("AdMgr");
    AndroidApkSdk& sdk = MakeAdapter(data[0], owner);
    const bool base = data[0] % 4 == 0;
    AdMgr::CurSdk = &sdk;
    int successes = 0;
    int rewards = 0;
    AdMgr::OnLoginSuccess.Add([&successes] { ++successes; });
    sdk.OnInit(AdParam{});
    sdk.Login();
    sdk.Reward([&rewards] { ++rewards; });

    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    for (int i = 0; i < kMaxMessages && !rest.empty(); ++i) {
        size_t end = rest.find('\n');
        std::string message(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (i % 2 == 0) {
            engine::android::AndroidHost::SendToGame(AndroidApkSdk::kReceiverName, AndroidApkSdk::kReceiverMethod,
                                                     std::move(message));
            game->Tick(kFrame);
        } else {
            sdk.OnMessageFromPlatform2Unity(message);
        }
    }
    game->RunFrames(6, kFrame);

    if (rewards > 1) __builtin_trap();            // one video paid twice
    if (base && successes > 1) __builtin_trap();  // the base adapter reports success once

    game.reset();
    engine::ProcessState::ResetAll();
    return 0;
}
