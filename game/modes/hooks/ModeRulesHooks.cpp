/*
 * Forwards each stage hook to the static managers of the two modes and keeps no state of its own.
 * Writes go through the managers' setters rather than their fields, so the side effects of those
 * setters also happen for calls from the stage.
 */
#include "game/modes/hooks/ModeRulesHooks.h"

#include "game/modes/mode10/M10_Manager.h"
#include "game/modes/mode11/M11_Manager.h"

int ModeRulesHooks::Mode10Level() { return M10_Manager::Level(); }
void ModeRulesHooks::SetMode10Level(int level) { M10_Manager::SetLevel(level); }
void ModeRulesHooks::SetMode11Level(int level) { M11_Manager::SetLevel(level); }
int ModeRulesHooks::Mode11CarIndex() { return M11_Manager::CurrentCarIndex(); }
void ModeRulesHooks::SetMode11CarIndex(int index) { M11_Manager::SetCurrentCarIndex(index); }
void ModeRulesHooks::SetMode11Fail(bool failed) { M11_Manager::SetHasFail(failed); }
void ModeRulesHooks::SetMode11Win(bool won) { M11_Manager::SetHasWin(won); }

void ModeRulesHooks::OnMode11CarSelected(const engine::Object& owner, std::function<void(engine::Transform&)> handler) {
    M11_Manager::AddCarSelected(owner, std::move(handler));
}
