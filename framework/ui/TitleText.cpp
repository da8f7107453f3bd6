/*
 * Sets the title once at start, then scales the object along a sine wave, working from the stored
 * base scale so that the pulses do not build up.
 */
#include "framework/ui/TitleText.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/ads/AdMgr.h"

namespace ZEM {

using namespace engine;

void TitleText::OnStart() {
    if (text)
        if (AdFrame::AdParam* param = AdFrame::AdMgr::GetStaticAdParam()) text->SetText(param->projectName);
    baseScale = GetTransform().LocalScale();
}

void TitleText::OnUpdate() {
    // This form also refuses a NaN duration, besides zero and negative ones, before the division
    // below.
    if (!animate || !(duration > 0.0f)) return;
    elapsedTime += Time::DeltaTime();
    // Maps the sine from -1..1 to 0..1: with duration 1, time 0 gives 0.5 and a scale of 1.1, and
    // time 0.25 gives 1 and the full 1.2.
    float s = Mathf::Clamp01((Mathf::Sin(elapsedTime * (2.0f * Mathf::PI) / duration) + 1.0f) / 2.0f);
    GetTransform().SetLocalScale(baseScale * (minScale + (maxScale - minScale) * s));
}

}  // namespace ZEM
