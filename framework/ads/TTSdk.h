#pragma once
// The TT mini-game adapter: no overrides, and class state the launch page reads. Nothing in
// this system sets the two flags or raises the event; a TT integration would.

#include "engine/core/Event.h"
#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class TTSdk : public AdSdk {
public:
    static bool GameLiveIn;
    static bool FeedEnterIn;
    /// The player entered the game directly from the feed. Subscribe with Add, leave with Remove.
    static engine::Event<> OnFeedDirectEnterGame;
};

}  // namespace ZEM::AdFrame
