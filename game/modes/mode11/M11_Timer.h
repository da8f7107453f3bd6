#pragma once
// The Mode 11 countdown label: hidden until a car's first contact, then it counts `time`
// seconds (8) down frame by frame, showing the seconds left in the default decimal text form,
// and hides itself again. Only a display: the car change runs on its own 8 s wait. A new
// contact while it counts starts the count again.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

class M11_Timer : public engine::Component {
public:
    struct State {
        engine::Ref<M11_Timer> Instance;  ///< the live countdown label
    };
    static State state;
    static inline engine::Ref<M11_Timer>& Instance = state.Instance;

    engine::Ref<engine::Label> score;  ///< the label written to
    float time = 8.0f;                 ///< seconds counted
    float timer = 0.0f;                ///< seconds left

    /// Shows the label and starts the count.
    void TimerThis();

    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine Countdown();

    engine::RoutineHandle countdown_;
};
