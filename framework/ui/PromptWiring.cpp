/*
 * Carries the button wiring and the fade that both prompt windows share, working on fields the
 * windows pass in. The fade keeps no state of its own: the window's isFading both admits it to the
 * loop and ends it.
 */
#include "framework/ui/PromptWiring.h"

#include "engine/base/Log.h"
#include "engine/core/SceneObject.h"

namespace ZEM::prompt_wiring {

using namespace engine;

void ShowButtons(std::initializer_list<Ref<Button>> buttons, bool show) {
    for (const auto& b : buttons)
        if (b) b->Owner().SetActive(show);
}

void AddCloseListener(const Ref<Button>& button, Component& owner, std::function<void()> f) {
    if (button) button->onClick.AddListener(owner, std::move(f));
}

void FullOpacity(Ref<GroupOpacity>& group, Component& window) {
    if (!group) group = window.GetComponent<GroupOpacity>();
    if (group) group->SetAlpha(1.0f);
}

void WireConfirm(const Ref<Button>& confirm, Component& owner, std::function<void()> callBack,
                 std::function<void()> close, std::function<void()> confirmCallBack) {
    if (!confirm) return;
    // Windows are filled again and again; without this, one click would also run the callbacks of
    // earlier prompts.
    confirm->onClick.RemoveAllListeners();
    if (callBack) confirm->onClick.AddListener(std::move(callBack));
    confirm->onClick.AddListener(owner, std::move(close));
    confirm->onClick.AddListener([cb = std::move(confirmCallBack)] {
        if (cb) cb();
    });
}

Routine FadeOut(Component& window, Ref<GroupOpacity>& group, bool& isFading, const float& fadeSpeed,
                std::function<void()> fadeEnd) {
    while (isFading) {
        if (!group) group = window.GetComponent<GroupOpacity>();
        if (group) {
            // With fadeSpeed 5 a step is 0.05, so going from 1.0 to 0.1 takes about 18 frames.
            group->SetAlpha(group->Alpha() - fadeSpeed * 0.01f);
        } else {
            Log::Warning("The prompt window has no group opacity to fade", window.Owner().Name());
        }
        // Waiting before the test gives the last lowered opacity a frame before the end callback
        // runs.
        co_await WaitFrame{};
        if (!group || group->Alpha() <= 0.1f) {
            if (fadeEnd) fadeEnd();
            // Cleared after `fadeEnd`, so the callback still sees the window marked as fading.
            isFading = false;
        }
    }
    co_await WaitUntil{[&isFading] { return !isFading; }};
}

}  // namespace ZEM::prompt_wiring
