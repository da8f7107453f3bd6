/*
 * Shows a short message that rises, fades and then removes itself. The static calls end in
 * MakeToast, which instantiates the template and hands the request to Show on the new copy. Show
 * sizes and places the toast, then starts RiseAndFade, which moves it until the end and destroys
 * its object. Each request gets its own copy, so toasts do not wait for one another.
 */
#include "framework/ui/Toast.h"

#include "engine/base/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GroupOpacity.h"

namespace ZEM {

using namespace engine;

namespace {

/// Offset from the centre, as the toast positions are defined: the ones named left lie right
/// of the centre and the ones named right lie left of it.
Vector2 Offset(ToastPos pos, float w, float h) {
    // The offsets are fractions of the given size: at 1000 by 500, TOP_LEFT gives (200, 200) and
    // BOTTOM gives (0, -200).
    switch (pos) {
        case ToastPos::CENTER:
            return {0.0f, 0.0f};
        case ToastPos::TOP:
            return {0.0f, 0.4f * h};
        case ToastPos::TOP_LEFT:
            return {0.2f * w, 0.4f * h};
        case ToastPos::LEFT:
            return {0.2f * w, 0.0f};
        case ToastPos::BOTTOM_LEFT:
            return {0.2f * w, -0.4f * h};
        case ToastPos::BOTTOM:
            return {0.0f, -0.4f * h};
        case ToastPos::BOTTOM_RIGHT:
            return {-0.2f * w, -0.4f * h};
        case ToastPos::RIGHT:
            return {-0.2f * w, 0.0f};
        case ToastPos::TOP_RIGHT:
            return {-0.2f * w, 0.4f * h};
    }
    // Reached only by a value outside the named positions, which is placed like BOTTOM.
    return {0.0f, -0.4f * h};
}

}  // namespace

void Toast::MakeToast(const ToastObj& toastObj) {
    auto* prefab = Resources::Load<SceneObject>("Utilities/Toast");
    if (!prefab) {
        Log::Error("没有获取到 Toast 预制体");
        return;
    }
    SceneObject& instance = Instantiate(*prefab);
    auto* toast = instance.GetComponent<Toast>();
    if (!toast) {
        Log::Error("Toast 预制体上没有找到 Toast 脚本");
        return;
    }
    toast->Show(toastObj);
}

void Toast::ShowToast(const std::string& str, ToastLength length) {
    MakeToast(ToastObj(str, ToastPos::CENTER, length));
}

void Toast::debugToast(const std::string& str) { ShowToast(str, ToastLength::LENGTH_LONG); }

void Toast::Show(const ToastObj& toastObj) {
    auto* root = GetComponent<RectTransform>();
    if (!root) {
        Log::Error("The toast root has no RectTransform", Owner().Name());
        return;
    }
    float w = root->Width();
    float h = root->Height();
    RectTransform* bg = toastBg ? toastBg->GetRectTransform() : nullptr;
    if (bg) {
        // Long spans the root's full width and short half of it; another length value leaves the
        // template's size as it is.
        if (toastObj.length == ToastLength::LENGTH_LONG)
            bg->SetSizeDelta({w, 60.0f});
        else if (toastObj.length == ToastLength::LENGTH_SHORT)
            bg->SetSizeDelta({w * 0.5f, 60.0f});
    }
    if (toastText) toastText->SetText(toastObj.text);
    Vector2 offset = Offset(toastObj.pos, w, h);
    if (bg) bg->SetAnchoredPosition(offset);
    root->SetAnchoredPosition(offset);
    // The root goes in as a Ref rather than a raw pointer, so the routine can test it again after
    // each wait.
    StartRoutine(RiseAndFade(toastObj.duration, Ref<RectTransform>(root)));
}

Routine Toast::RiseAndFade(float duration, Ref<RectTransform> root) {
    Ref<GroupOpacity> group(&Owner().AddComponent<GroupOpacity>());
    const Vector2 start = root->AnchoredPosition();
    // The path has two equal legs of 100 units: the first takes the whole `duration`, the second
    // only the 0.3 s of the fade.
    const Vector2 mid = start + Vector2{0.0f, 100.0f};
    const Vector2 end = start + Vector2{0.0f, 200.0f};
    const float fadeTime = 0.3f;

    float elapsed = 0.0f;
    // A duration of zero or less skips the rise, and the toast goes straight to the fade.
    while (elapsed < duration) {
        if (!root) co_return;
        // With duration 2, an elapsed time of 1 gives 0.5, which is 50 units above the start.
        root->SetAnchoredPosition(Vector2::Lerp(start, mid, Mathf::Clamp01(elapsed / duration)));
        elapsed += Time::DeltaTime();
        co_await WaitFrame{};
    }
    if (!root || !group) co_return;
    // The loop ends without drawing its last position, so the toast is set exactly on the midpoint
    // before the second leg.
    root->SetAnchoredPosition(mid);
    elapsed = 0.0f;
    while (elapsed < fadeTime) {
        if (!root || !group) co_return;
        // One value drives both effects: after 0.15 s it is 0.5, so the opacity is 0.5 and the
        // toast stands 150 units above the start.
        float t = Mathf::Clamp01(elapsed / fadeTime);
        group->SetAlpha(1.0f - t);
        root->SetAnchoredPosition(Vector2::Lerp(mid, end, t));
        elapsed += Time::DeltaTime();
        co_await WaitFrame{};
    }
    if (!root || !group) co_return;
    group->SetAlpha(0.0f);
    root->SetAnchoredPosition(end);
    // Stays last, because it destroys the object this routine belongs to.
    Destroy(Owner());
}

}  // namespace ZEM
