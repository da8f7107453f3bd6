#include "framework/ads/TTSdk.h"

#include "engine/base/ProcessState.h"

namespace ZEM::AdFrame {

bool TTSdk::GameLiveIn = false;
bool TTSdk::FeedEnterIn = false;
engine::Event<> TTSdk::OnFeedDirectEnterGame;

namespace {
const engine::ProcessStateReset kReset{"TTSdk", [] {
                                           TTSdk::GameLiveIn = false;
                                           TTSdk::FeedEnterIn = false;
                                           TTSdk::OnFeedDirectEnterGame.Clear();
                                       }};
}  // namespace

}  // namespace ZEM::AdFrame
