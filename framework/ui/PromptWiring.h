#pragma once
// Internal helpers shared by the two prompt windows (PromptWnd, PromptNoBtnWnd): showing the
// buttons, the confirm button's listeners, and one step of the per-frame fade.

#include <functional>
#include <initializer_list>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"

namespace ZEM::prompt_wiring {

/// Shows or hides the objects of the given buttons (absent ones are skipped).
void ShowButtons(std::initializer_list<engine::Ref<engine::Button>> buttons, bool show);
/// Adds a listener tied to `owner` when the button is there.
void AddCloseListener(const engine::Ref<engine::Button>& button, engine::Component& owner, std::function<void()> f);
/// Fetches the window's group opacity if needed and sets it to 1.
void FullOpacity(engine::Ref<engine::GroupOpacity>& group, engine::Component& window);
/// Replaces the confirm listeners by: `callBack` (if given), `close`, then `confirmCallBack`
/// (if given when clicked).
void WireConfirm(const engine::Ref<engine::Button>& confirm, engine::Component& owner, std::function<void()> callBack,
                 std::function<void()> close, std::function<void()> confirmCallBack);
/// The fade loop of both windows: while `isFading`, lower the opacity by fadeSpeed × 0.01, wait
/// a frame, and at 0.1 or less run `fadeEnd` and clear `isFading`; then wait until `isFading`
/// is false (one frame). The references are fields of `window`, whose routines end with it.
/// A window without a group opacity has nothing to fade: it warns and ends the fade at once.
engine::Routine FadeOut(engine::Component& window, engine::Ref<engine::GroupOpacity>& group, bool& isFading,
                        const float& fadeSpeed, std::function<void()> fadeEnd);

}  // namespace ZEM::prompt_wiring
