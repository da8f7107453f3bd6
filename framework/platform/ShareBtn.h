#pragma once
// The daily share button of the TT and WeChat mini-game builds. A share day runs from noon to
// noon (before 12:00 it is still yesterday's), and one share per share day is recorded under
// "ShareLastDate" ("yyyy-MM-dd"). A click on a day already shared says so in a toast;
// otherwise, inside a runtime, it shares the game with the configured image (ImgUrl) and a
// successful share records the day and raises ShareSuccessEvent, whose subscribers grant the
// reward. Shown only on those platforms with an image configured.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace ZEM {

class ShareBtn : public engine::Component {
public:
    static constexpr const char* ShareDateKey = "ShareLastDate";

    struct State {
        /// A share was made and recorded.
        engine::Event<> ShareSuccessEvent;
    };
    static State state;
    static inline engine::Event<>& ShareSuccessEvent = state.ShareSuccessEvent;

    /// The click, then visibility.
    void OnStart() override;
    /// Already shared this share day: the toast "今天已经领取奖励，分享奖励在每日12点刷新";
    /// otherwise ShareAppMessage.
    void OnShareClick();

    /// The current share day as "yyyy-MM-dd": today, or yesterday before 12:00 (local time).
    static std::string ShareDay();
    static bool HasSharedToday();
    /// Stores the current share day and saves.
    static void MarkSharedToday();

    /// Hook into the mini-game runtime: "shareAppMessage" with {"imageUrl": ImgUrl}; success
    /// marks the day and raises ShareSuccessEvent. Nothing happens without a runtime.
    void ShareAppMessage();
};

}  // namespace ZEM
