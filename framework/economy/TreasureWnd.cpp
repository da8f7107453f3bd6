/*
 * Runs a tapping game whose prize is a rewarded video. Open finds or makes the window and
 * activates it; start-up measures the bar, on which all later progress is based. Tap only sets the
 * ends of a slide, and OnUpdate then moves the progress frame by frame and redraws the fill.
 * Reaching the target, seen by either of them, asks for the video, lets game time run again and
 * hides the window with an empty bar.
 */
#include "framework/economy/TreasureWnd.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "engine/base/Random.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdMgr.h"

namespace ZEM {

using engine::Log;

TreasureWnd::State TreasureWnd::state;

namespace {

const engine::ClassStateReset kReset{"TreasureWnd", TreasureWnd::state};

// Serves three ends: the least bar width and the least slide duration, so that neither divides by
// zero, and the tolerance when progress is compared with targetProgress.
constexpr float kMinWidth = 0.0001f;
constexpr float kDrainPerFrame = 0.15f;  ///< bar units a frame, so it follows the frame rate

void Show(TreasureWnd& wnd) {
    wnd.Owner().SetActive(true);
    if (wnd.treasureGO) wnd.treasureGO->SetActive(true);
}

}  // namespace

bool TreasureWnd::CanShowTreasure() {
    AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance();
    return ads && ads->CanShowTreasure();
}

void TreasureWnd::Open() {
    if (!CanShowTreasure()) return;
    if (instance) {
        Show(*instance);
        return;
    }
    TreasureWnd* wnd = engine::FindObjectOfType<TreasureWnd>();
    if (!wnd) {
        auto* prefab = engine::Resources::Load<engine::SceneObject>("UI/Wnd/TreasureWnd");
        TreasureWnd* inPrefab = prefab ? prefab->GetComponent<TreasureWnd>() : nullptr;
        if (!inPrefab) {
            Log::Error("没有宝箱");
            return;
        }
        wnd = &engine::Instantiate(*inPrefab);
        engine::KeepAcrossSceneLoads(wnd->Owner());
    }
    instance = wnd;
    Show(*wnd);
}

void TreasureWnd::OnStart() {
    if (!treasureGO) treasureGO = Owner().Find("Treasure");
    if (!treasureGO) {
        Log::Error("没有宝箱", Owner().Name());
        return;  // inert: no bar, no tap
    }
    // The gate is asked here too, since a window already placed in a scene can start without Open.
    // A shut gate hides only the chest group.
    if (CanShowTreasure()) {
        Log::Info("宝箱显示成功");
        treasureGO->SetActive(true);
        engine::Time::SetTimeScale(0.0f);
    } else {
        Log::Info("宝箱显示失败");
        engine::Time::SetTimeScale(1.0f);
        treasureGO->SetActive(false);
    }
    engine::RectTransform* bar = slider ? slider->GetRectTransform() : nullptr;
    const float width = bar ? bar->Width() : 0.0f;
    _fullWidth = std::max(width, kMinWidth);
    _progress = 0.0f;
    _sliding = false;
    ApplyFill();
    if (open) open->onClick.AddListener(*this, [this] { Tap(); });
    ready_ = true;
}

// Before start-up _fullWidth is still 0, so the first enabling reads nothing back from the fill.
void TreasureWnd::OnEnable() {
    engine::RectTransform* fill = hander ? hander->GetRectTransform() : nullptr;
    if (fill && slider && _fullWidth > kMinWidth) {
        _progress = engine::Mathf::Clamp01(fill->Width() / _fullWidth);
    } else {
        _sliding = false;
    }
    _slideElapsed = 0.0f;
}

void TreasureWnd::OnDisable() { engine::Time::SetTimeScale(1.0f); }

void TreasureWnd::Tap() {
    if (_progress >= targetProgress - kMinWidth) {
        RewardAndClose();
        return;
    }
    // A fresh generator every tap.
    const int step = engine::Rng().Range(stepMinPixels, stepMaxPixels + 1);
    _slideElapsed = 0.0f;
    _slideFromP = _progress;
    // The push is a share of the full width: on a 400 unit bar a step of 50 adds 0.125, taking
    // 0.30 to 0.425. A tap during a slide starts from the progress reached so far, not from the
    // old goal.
    _slideToP = engine::Mathf::Clamp01(_progress + static_cast<float>(step) / _fullWidth);
    _sliding = true;
}

void TreasureWnd::OnUpdate() {
    if (!ready_ || !HasBar()) return;
    if (!_sliding) {
        if (_progress > 0.0f) {
            _progress = std::max(0.0f, _progress - kDrainPerFrame / _fullWidth);
            ApplyFill();
        }
        return;
    }
    _slideElapsed += engine::Time::UnscaledDeltaTime();
    float t = engine::Mathf::Clamp01(_slideElapsed / std::max(slideDuration, kMinWidth));
    // Fast at first, then slowing: halfway through the time t becomes 1 - 0.125 = 0.875, so a
    // slide from 0.30 to 0.425 already stands at about 0.409.
    if (useEaseOut) t = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    _progress = _slideFromP + (_slideToP - _slideFromP) * t;
    ApplyFill();
    // Tested on each frame of a slide, so the chest closes as soon as the target is reached, even
    // with part of the slide left.
    if (_progress >= targetProgress - kMinWidth) {
        RewardAndClose();
        return;
    }
    if (t >= 1.0f) _sliding = false;
}

void TreasureWnd::ApplyFill() {
    if (engine::RectTransform* fill = hander ? hander->GetRectTransform() : nullptr)
        fill->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, _fullWidth * _progress);
}

void TreasureWnd::RewardAndClose() {
    Log::Info("激励视频");
    if (AdFrame::AdMgr* ads = AdFrame::AdMgr::Instance())
        ads->ShowReward([] {
            if (TreasureShowReward.HasSubscribers()) TreasureShowReward.Invoke();
        });
    engine::Time::SetTimeScale(1.0f);
    Owner().SetActive(false);
    // Emptying the fill matters as much as clearing the fields: OnEnable takes the progress from
    // its width, so a bar left filled would come back with the next showing.
    _progress = 0.0f;
    _sliding = false;
    _slideElapsed = 0.0f;
    ApplyFill();
}

}  // namespace ZEM
