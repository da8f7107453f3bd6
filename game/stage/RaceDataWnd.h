#pragma once
// The stage's small label pair: the live tracker's time ("12秒") and distance ("340米"),
// refreshed once a second on the tracker's cadence.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

class RaceDataWnd : public engine::Component {
public:
    engine::Ref<engine::Label> raceTimeText;
    engine::Ref<engine::Label> raceDistText;
    float time = 1.0f;   ///< refresh period, seconds
    float timer = 0.0f;  ///< seconds since the last refresh

    /// Both labels from the live tracker (nothing without one).
    void RefreshUI();

    void OnUpdate() override;
};
