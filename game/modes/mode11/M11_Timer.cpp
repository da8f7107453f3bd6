/*
 * Runs a countdown as a routine that rewrites a label each frame. TimerThis shows the object and
 * replaces a running count; the routine hides the object when it ends.
 */
#include "game/modes/mode11/M11_Timer.h"

#include "engine/base/ProcessState.h"
#include "engine/base/TextForm.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

M11_Timer::State M11_Timer::state;

namespace {
const engine::ClassStateReset kReset{"M11_Timer", M11_Timer::state};
}  // namespace

void M11_Timer::OnCreate() { Instance = this; }

void M11_Timer::OnStart() { Owner().SetActive(false); }

void M11_Timer::TimerThis() {
    Owner().SetActive(true);
    // Two counts on one label would each take the frame's time off it.
    if (countdown_) StopRoutine(countdown_);
    countdown_ = StartRoutine(Countdown());
}

engine::Routine M11_Timer::Countdown() {
    timer = time;
    while (timer > 0.0f) {
        timer -= engine::Time::DeltaTime();
        if (score) score->SetText(engine::ToText(timer));
        co_await engine::WaitFrame{};
    }
    // The handle is cleared so that a later TimerThis does not try to stop a count that has
    // already ended.
    countdown_ = {};
    Owner().SetActive(false);
}
