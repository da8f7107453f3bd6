#pragma once
// The launch page's more-games button of the OPPO builds: asks the host to open its page of
// more games. Shown only on the OPPO channel or the OppoApk platform.

#include "engine/core/Component.h"

namespace ZEM {

class MoreBtn : public engine::Component {
public:
    /// Hides itself off the OPPO builds, else wires the button on its object.
    void OnStart() override;
    /// OppoApkSdk::GameCenterMore (message 12 with "").
    void MoreGameBtnOnClick();
};

}  // namespace ZEM
