#pragma once
// The start window's data holder: its title label, the title per store and a list of titles
// (filled in the scene; nothing reads them) and its start button. It has no behaviour; what
// the button does is wired in the scene.

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/ads/AdTypes.h"

class StartWnd : public engine::Component {
public:
    engine::Ref<engine::Label> startWndTitle;
    std::map<ZEM::AdFrame::Platform, std::string> titleStringDict;
    std::vector<std::string> titleStrings;
    engine::Ref<engine::Button> StartBtn;
};
