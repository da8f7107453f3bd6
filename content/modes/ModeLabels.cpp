// The modes' labels on the stage UI's race panel: the Mode 10 score (it hides itself outside
// Mode 10), and in a group shown only in Mode 11 the smash score, the countdown (hidden until
// a car's first contact) and one icon per roster car, painted in the car's colour.

#include "content/modes/ModeBuilders.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/TextForm.h"
#include "game/modes/mode10/M10_Manager.h"
#include "game/modes/mode10/M10_ScoreUI.h"
#include "game/modes/mode11/M11_CarManager.h"
#include "game/modes/mode11/M11_Manager.h"
#include "game/modes/mode11/M11_ScoreUI.h"
#include "game/modes/mode11/M11_Timer.h"
#include "game/stage/ModeUI.h"
#include "game/stage/RaceUI.h"
#include "racingkit/ui/KitWidgets.h"

namespace content {

using engine::SceneObject;
using namespace racingkit::widgets;

namespace {

constexpr engine::Color kIconFallback{0.6f, 0.6f, 0.6f, 1.0f};
/// The modes' score, on the right below the race data (the top middle holds the kit's clock).
const Spot kScoreSpot = At({1.0f, 1.0f}, {-150.0f, -262.0f}, {260.0f, 56.0f});

engine::Color RosterColour(const std::vector<ShippedVehicle>& shipped, const std::string& name) {
    for (const ShippedVehicle& v : shipped)
        if (v.name == name) return ColourFromNumbers(v.colour).value_or(kIconFallback);
    return kIconFallback;
}

void BuildMode10Score(SceneObject& panel) {
    engine::Label& label = Text(panel, "M10_ScoreUI", kScoreSpot,
                                engine::ToText(M10_Manager::score) + "分", 44);
    label.Owner().AddComponent<M10_ScoreUI>().score = &label;
}

void BuildRoster(SceneObject& group) {
    SceneObject& roster = Box(group, "M11_CarManager", At({0.5f, 0.0f}, {0.0f, 60.0f}, {300.0f, 70.0f}));
    auto& manager = roster.AddComponent<M11_CarManager>();
    const std::vector<ShippedVehicle> shipped = ShippedVehicles();
    for (int i = 0; i < M11_Manager::MaxCarIndex && i < static_cast<int>(M11_Manager::CarName.size()); ++i) {
        const std::string& name = M11_Manager::CarName[static_cast<size_t>(i)];
        engine::Image& icon = Panel(roster, engine::Format("Car {0}", i + 1),
                                    At({0.0f, 0.5f}, {37.0f + 75.0f * static_cast<float>(i), 0.0f}, {66.0f, 66.0f}),
                                    RosterColour(shipped, name));
        Text(icon.Owner(), "Name", Whole(), name, 14);
        manager.carList.emplace_back(&icon.Owner());
    }
}

void BuildMode11Labels(SceneObject& panel) {
    SceneObject& group = Box(panel, "Mode11UI", Whole());
    group.AddComponent<ModeUI>().showMode = GameContentModeEnum::Mode11;
    engine::Label& score = Text(group, "M11_ScoreUI", kScoreSpot,
                                M11_ScoreUI::ScoreText(M11_Manager::score), 44);
    score.Owner().AddComponent<M11_ScoreUI>().score = &score;
    engine::Label& countdown = Text(group, "M11_Timer", At({0.5f, 0.0f}, {0.0f, 150.0f}, {320.0f, 80.0f}), "8", 64);
    countdown.Owner().AddComponent<M11_Timer>().score = &countdown;
    BuildRoster(group);
}

}  // namespace

void BuildModeLabels(RaceUI& ui) {
    SceneObject* panel = ui.racePanel.Get();
    if (!panel) panel = &ui.Owner();
    BuildMode10Score(*panel);
    BuildMode11Labels(*panel);
}

}  // namespace content
