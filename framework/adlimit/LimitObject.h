#pragma once
// Hides its scene object while a limit applies: placed by designers on anything that must
// not be seen in blocked regions, during working hours or before the limit dates. The test
// runs once, when the component starts; a hidden object is not shown again in its life.

#include "engine/core/Component.h"

namespace ZEM::AdFrame {

class LimitObject : public engine::Component {
public:
    bool useLocationLimit = false;     ///< "地区屏蔽"
    bool useWorkingTimeLimit = false;  ///< "工作时间屏蔽"
    bool useTimeLimit = false;         ///< "时间屏蔽"
    bool useTreasureLimit = false;     ///< "宝箱屏蔽"

    /// Tests the enabled gates in the order location, working time, limit date, treasure date
    /// and hides the object at the first that reports a limit. The date gates need the ad
    /// manager's policy; without one they are skipped with an error.
    void OnStart() override;
};

}  // namespace ZEM::AdFrame
