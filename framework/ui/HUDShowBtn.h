#pragma once
// A button that offers a rewarded video through a HUD dialog ("要观看视频解锁角色吗"): confirm
// asks the ad manager for the video and, when it pays out, raises `rewardEvent`; cancel closes
// the dialog. Each click shows the same message again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDWnd.h"

namespace ZEM {

class HUDShowBtn : public engine::Component {
public:
    engine::SceneEvent<> rewardEvent;  ///< set up by the scene; raised when the video earned its reward
    engine::Ref<engine::Button> btn;   ///< the button on this object, fetched at start
    engine::Ref<HUDWnd> hudwnd;        ///< the window last shown by this button

    /// Fetches the button and builds the message its clicks show.
    void OnStart() override;

private:
    /// Confirm: the rewarded video, when there is a reward to give.
    void Watch();
    /// Cancel: closes the dialog and logs "取消观看视频".
    void Cancel();

    HUDMessage message_;
};

}  // namespace ZEM
