/*
 * Arms a repeating chest opener; a shut gate leaves the flag clear, so a later enable can still
 * start it.
 */
#include "framework/economy/LoopTreasureWndOnEnable.h"

#include "engine/base/ProcessState.h"
#include "framework/economy/TreasureWnd.h"

namespace ZEM {

LoopTreasureWndOnEnable::State LoopTreasureWndOnEnable::state;

namespace {
const engine::ClassStateReset kReset{"LoopTreasureWndOnEnable", LoopTreasureWndOnEnable::state};
}

void LoopTreasureWndOnEnable::ShowTreasure() { TreasureWnd::Open(); }

void LoopTreasureWndOnEnable::OnEnable() {
    if (isLooping || !TreasureWnd::CanShowTreasure()) return;
    isLooping = true;
    // The text must match the name DescribeMethods registers.
    CallRepeating("ShowTreasure", kPeriodSeconds, kPeriodSeconds);
}

}  // namespace ZEM
