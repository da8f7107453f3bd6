#pragma once
// One entry of the stunt pop-up: the stunt's name and its time, shown in two labels (or, when
// the scene leaves them unset, in the children "StuntNameText" and "StuntTimeText").

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class StuntWnd;

class StuntData final : public engine::Component {
public:
    engine::Ref<StuntWnd> stuntWnd;            ///< the window it belongs to
    engine::Ref<engine::Label> stuntNameText;  ///< or the child "StuntNameText"
    engine::Ref<engine::Label> stuntTimeText;  ///< or the child "StuntTimeText"

    /// Shows `_name` and `_time`.
    void OnInit(const std::string& _name, const std::string& _time);
    /// Hands itself back to its window.
    void OnRealse();

    void OnCreate() override;
};
