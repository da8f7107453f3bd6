#pragma once
// The desktop-shortcut button. It is never visible in this game: it wires its click to the
// AddShortcut hook and hides itself at once.

#include "engine/core/Component.h"

namespace ZEM {

class AddShortcutBtn : public engine::Component {
public:
    void OnStart() override;
    /// Hook into the mini-game runtime: "addShortcut" with {}; nothing happens without one.
    void AddShortcut();
};

}  // namespace ZEM
