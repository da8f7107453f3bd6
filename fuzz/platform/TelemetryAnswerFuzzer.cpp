// Feeds behaviour telemetry what its server and its settings file may hold: the input is the
// package check's answer body and, at the same time, the stored counters. Beyond what the
// sanitizers catch, it checks that the verdict agrees with the body (a buy user only for a
// JSON object whose "code" is 1), that an unreadable body stores nothing, that the stored
// verdict and IsBuyUser agree, and that counters are always written back as readable JSON.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/ProcessState.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/minigame/HostValue.h"
#include "engine/prefs/Settings.h"
#include "framework/ads/AdMgr.h"
#include "framework/ads/GameBehaviorMgr.h"

namespace {

using engine::Settings;
using ZEM::GameBehaviorMgr;

bool SameCounters(const GameBehaviorMgr::BehaviorData& a, const GameBehaviorMgr::BehaviorData& b) {
    return a.level_num == b.level_num && a.video_num == b.video_num && a.screen_num == b.screen_num &&
           a.click_num == b.click_num;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);

    // The pure readers.
    const std::optional<bool> verdict = GameBehaviorMgr::ReadPackageAnswer(body);
    if (auto doc = engine::minigame::HostValue::Parse(body); doc && verdict) {
        auto code = doc->Property("code");
        const bool codeIsOne = code && code->AsInt() == 1;
        if (*verdict != codeIsOne) __builtin_trap();  // the verdict disagrees with the body
    }
    std::string error;
    GameBehaviorMgr::BehaviorData counters = GameBehaviorMgr::ReadBehaviorData(body, &error);
    GameBehaviorMgr::BehaviorData again;
    if (!engine::json::FromJson(engine::json::ToJson(counters), again) || !SameCounters(counters, again))
        __builtin_trap();  // counters that do not survive their own writing

    // The manager, starting on these stored counters and then given this answer.
    engine::ProcessState::ResetAll();
    {
        auto game = std::make_unique<engine::Engine>();
        auto asset = std::make_shared<ZEM::AdFrame::AdParamScriptObject>();
        asset->adParams = {ZEM::AdFrame::AdParam{}};
        ZEM::AdFrame::AdMgr::s_adParamSO = asset;
        Settings::SetString(GameBehaviorMgr::BEHAVIOR_DATA_KEY, body);
        auto& telemetry = engine::SceneObject::Create("AdMgr").AddComponent<GameBehaviorMgr>();
        GameBehaviorMgr::BehaviorData stored;
        if (!engine::json::FromJson(Settings::GetString(GameBehaviorMgr::BEHAVIOR_DATA_KEY), stored)) __builtin_trap();

        telemetry.HandlePackageAnswer(engine::net::WebResult::Success, "", body);
        const int kept = Settings::GetInt(GameBehaviorMgr::IS_MAILAING_KEY, -1);
        if (!verdict && kept != -1) __builtin_trap();                 // an unreadable answer was stored
        if (verdict && kept != (*verdict ? 1 : 2)) __builtin_trap();  // the wrong verdict was stored
        if (telemetry.IsBuyUser != (kept == 1)) __builtin_trap();
        game->RunFrames(2, 1.0f / 60.0f);
    }
    engine::ProcessState::ResetAll();
    return 0;
}
