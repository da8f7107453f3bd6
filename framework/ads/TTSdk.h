#pragma once
// The TT mini-game adapter: no overrides, and class state the launch page reads. Nothing in
// this system sets the two flags or raises the event; a TT integration would.

#include "engine/core/Event.h"
#include "framework/ads/AdSdk.h"

namespace ZEM::AdFrame {

class TTSdk : public AdSdk {
public:
    struct State {
        bool GameLiveIn = false;
        bool FeedEnterIn = false;
        /// The player entered the game directly from the feed. Subscribe with Add, leave with Remove.
        engine::Event<> OnFeedDirectEnterGame;
    };
    static State state;
    static inline bool& GameLiveIn = state.GameLiveIn;
    static inline bool& FeedEnterIn = state.FeedEnterIn;
    static inline engine::Event<>& OnFeedDirectEnterGame = state.OnFeedDirectEnterGame;
};

}  // namespace ZEM::AdFrame
