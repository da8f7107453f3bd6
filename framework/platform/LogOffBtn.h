#pragma once
// The launch page's log-off button of the Huawei builds: after the player confirms, every
// key of the settings store is erased and the game quits. Shown only on the Huawei channel or
// a Huawei platform (HuaweiApk, HuaweiApkTest, HuaweiRpkTest, HuaweiRpk).

#include "engine/core/Component.h"

namespace ZEM {

class LogOffBtn : public engine::Component {
public:
    /// Hides itself off the Huawei builds, else wires the button on its object.
    void OnStart() override;
    /// Asks "是否注销"; confirm erases every settings key and quits, cancel only closes.
    void BtnOnClick();
};

}  // namespace ZEM
