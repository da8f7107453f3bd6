/*
 * Registers itself on creation as the shared `Instance` and relays stunt texts to the stunt
 * window's data.
 */
#include "game/stage/widgets/CustomUI.h"

#include "engine/base/Log.h"
#include "engine/base/ProcessState.h"
#include "game/stage/widgets/StuntData.h"
#include "game/stage/widgets/StuntWnd.h"

CustomUI::State CustomUI::state;
const engine::ClassStateReset kCustomUIReset{"CustomUI", CustomUI::state};

void CustomUI::OnCreate() {
    Instance = this;
    if (!stuntWnd) engine::Log::Error(std::string(TypeName()) + "初始化失败");
}

void CustomUI::SetStunt(const std::string& _name, const std::string& _time) {
    // Without a window or its data the text is dropped silently, so callers need only check
    // `Instance`.
    if (stuntWnd && stuntWnd->stuntData) stuntWnd->stuntData->OnInit(_name, _time);
}
