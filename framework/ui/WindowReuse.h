#pragma once
// The reuse rule shared by the prompt and HUD managers: windows are hidden and reused, never
// destroyed by the managers. A request takes the window at the head of the queue when it is
// hidden (and moves it off the queue), else the window made earlier for the same title, else
// none (the manager makes a new one and remembers it). A destroyed window found by title
// counts as absent. The managers differ in one point: the HUD manager drops destroyed windows
// from the head of its queue, so a window destroyed with its scene cannot block reuse by
// queue for good; the prompt manager keeps a destroyed head as its rule has it (ClosePrompt
// then finds no live head to close).

#include <deque>
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ZEM::window_reuse {

enum class DestroyedHead { Drop, Keep };

template <class W>
W* Reuse(std::deque<engine::Ref<W>>& queue, const std::map<std::string, engine::Ref<W>>& byTitle,
         const std::string& title, DestroyedHead destroyedHead) {
    if (destroyedHead == DestroyedHead::Drop)
        while (!queue.empty() && !queue.front()) queue.pop_front();
    if (!queue.empty()) {
        W* head = queue.front().Get();
        if (head && !head->Owner().ActiveSelf()) {
            queue.pop_front();
            return head;
        }
    }
    if (auto it = byTitle.find(title); it != byTitle.end() && it->second) return it->second.Get();
    return nullptr;
}

/// Records a window made for `title`: under its title and at the end of the queue.
template <class W>
void Remember(std::deque<engine::Ref<W>>& queue, std::map<std::string, engine::Ref<W>>& byTitle,
              const std::string& title, W& window) {
    byTitle[title] = &window;
    queue.emplace_back(&window);
}

}  // namespace ZEM::window_reuse
