#include "content/menu/MainMenu.h"

#include <algorithm>
#include <map>

#include "content/ui/OrientedPlace.h"
#include "content/ui/UiBuild.h"
#include "engine/base/TextForm.h"
#include "game/stage/MenuControls.h"
#include "game/stage/ModeSelectedManager.h"
#include "game/stage/StartWnd.h"

namespace content {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
using namespace ui_build;

namespace {

// The start window and the main menu lie over the garage's stand (the 3D view shows through),
// between the menu's top bar (stamina left, gold right, 24..96 units from the top), the chest
// below the stamina and the settings button in the bottom-right corner.
constexpr Color kVeil{0.02f, 0.03f, 0.07f, 0.35f};
constexpr Color kMenuBackdrop{0.03f, 0.05f, 0.09f, 0.80f};
constexpr Color kModeCard{0.13f, 0.18f, 0.29f, 0.96f};
constexpr Color kLevelCard{0.20f, 0.26f, 0.38f, 1.0f};
constexpr Vector2 kModeButton{220.0f, 88.0f};
constexpr Vector2 kLevelButton{120.0f, 66.0f};
constexpr float kModeGap = 14.0f;
constexpr float kLevelGap = 12.0f;

/// Columns and the top of the first row of the mode grid, per orientation.
struct Grid {
    int columns;
    float top;  ///< units below the canvas's top edge
};
constexpr Grid kLandscapeGrid{4, 116.0f};
constexpr Grid kPortraitGrid{3, 330.0f};

SceneObject& BuildStartWindow(SceneObject& canvas) {
    SceneObject& wnd = Child(canvas, "StartWnd", Stretch());
    AddImage(wnd, kVeil);
    auto& start = wnd.AddComponent<StartWnd>();

    // The title on a dark band with an orange rule under it.
    // On a portrait screen the title goes up (below the treasure button) and the button down,
    // clear of the car between them.
    SceneObject& band = Child(wnd, "TitleBand", Place{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 176}, {0, 176}});
    PlaceInPortrait(band, Place{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 250}, {0, 176}});
    AddImage(band, Color{0.02f, 0.03f, 0.06f, 0.55f}, false);
    AddImage(Child(band, "Rule", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 12}, {420, 5}}), kAccent, false);
    start.startWndTitle = &AddLabel(Child(wnd, "Title", Centered({0.0f, 204.0f}, {900.0f, 110.0f})), "僵尸逃亡赛车", 84,
                                    kWhiteText);
    start.startWndTitle->SetBold(true);
    start.startWndTitle->SetShadow({0.55f, 0.18f, 0.02f, 0.9f}, {4.0f, -4.0f});
    PlaceInPortrait(start.startWndTitle->Owner(), Centered({0.0f, 278.0f}, {900.0f, 110.0f}));
    SceneObject& subtitle = Child(wnd, "Subtitle", Centered({0.0f, 128.0f}, {700.0f, 34.0f}));
    AddLabel(subtitle, "ZOMBIE ESCAPE MOTORS", 22, kGold);
    PlaceInPortrait(subtitle, Centered({0.0f, 202.0f}, {700.0f, 34.0f}));

    engine::Label* caption = nullptr;
    start.StartBtn = &AddButton(wnd, "StartBtn", Centered({0.0f, -196.0f}, {340.0f, 96.0f}), "开始游戏", kAccent, &caption);
    PlaceInPortrait(start.StartBtn->Owner(), Centered({0.0f, -330.0f}, {340.0f, 96.0f}));
    caption->SetFontSize(40);
    return wnd;
}

/// Centre of mode button `i` of `count` in `grid`, from the canvas's top middle.
Vector2 ModeSpot(int i, int count, const Grid& grid) {
    const int row = i / grid.columns;
    const int inRow = std::min(grid.columns, count - row * grid.columns);
    const float x = (static_cast<float>(i % grid.columns) - static_cast<float>(inRow - 1) * 0.5f) * (kModeButton.x + kModeGap);
    return {x, -(grid.top + kModeButton.y * 0.5f + static_cast<float>(row) * (kModeButton.y + kModeGap))};
}

Place TopMiddle(Vector2 at, Vector2 size) { return Place{{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, at, size}; }

/// A mode's card: a dark face with the mode's number in an orange badge and its title; a bar
/// along its foot marks the mode chosen.
engine::Button& ModeCard(SceneObject& main, int mode, const std::string& title, int index, int count) {
    const Vector2 at = ModeSpot(index, count, kLandscapeGrid);
    engine::Label* caption = nullptr;
    auto& button = AddButton(main, menu_controls::ModeButtonName(mode), TopMiddle(at, kModeButton), title, kModeCard, &caption);
    PlaceInPortrait(button.Owner(), TopMiddle(ModeSpot(index, count, kPortraitGrid), kModeButton));
    caption->SetFontSize(26);
    if (auto* text = caption->GetRectTransform()) {
        text->SetOffsetMin({60.0f, 0.0f});
        text->SetOffsetMax({-8.0f, 0.0f});
    }
    SceneObject& badge = Child(button.Owner(), "Badge", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {14, 0}, {44, 44}});
    AddCard(badge, kAccent, 22.0f, false).SetBottomShade(0.8f);
    AddLabel(Child(badge, "Number", Stretch()), engine::ToText(mode), mode >= 10 ? 20 : 24, kWhiteText).SetBold(true);
    SceneObject& chosen = Child(button.Owner(), "Chosen", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-28, 6}});
    AddCard(chosen, kGold, 3.0f, false);
    chosen.SetActive(false);
    return button;
}

}  // namespace

MenuWindows BuildMenuWindows(SceneObject& canvas, ModeSelectedManager& modes, const ModeSpawnsFile& spawns,
                             SceneObject& garage) {
    MenuWindows windows;
    SceneObject& startWnd = BuildStartWindow(canvas);
    windows.startWnd = &startWnd;

    SceneObject& main = Child(canvas, "MainMenuWnd", Stretch());
    AddImage(main, kMenuBackdrop);
    windows.mainMenuWnd = &main;
    SceneObject& title = Child(main, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 72}});
    AddLabel(title, "选择模式", 44, kWhiteText).SetBold(true);
    PlaceInPortrait(title, Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -110}, {0, 72}});  // below the top bar's pills

    // The modes the stage has spawn points for, in mode order.
    std::map<int, const ModeSpawns*> offered;
    for (const ModeSpawns& m : spawns.modes)
        if (m.mode >= 1 && m.mode <= kModeCount && LevelCount(spawns, m.mode) > 0) offered.emplace(m.mode, &m);

    // The chosen mode's levels on a card along the foot, clear of the settings button.
    SceneObject& levelArea = Child(main, "Levels", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 200}, {700, 172}});
    PlaceInPortrait(levelArea, Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 380}, {700, 172}});
    std::map<int, SceneObject*> levelRows;
    for (const auto& [mode, entry] : offered) {
        SceneObject& row = Child(levelArea, engine::Format("Mode{0}Levels", mode), Stretch());
        AddCard(row, kGlass, 20.0f);
        AddLabel(Child(row, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -12}, {0, 44}}),
                 entry->title.empty() ? engine::Format("模式{0}", mode) : entry->title, 30, kWhiteText)
            .SetBold(true);
        const int levels = LevelCount(spawns, mode);
        for (int level = 0; level < levels; ++level) {
            const float x = (static_cast<float>(level) - static_cast<float>(levels - 1) * 0.5f) * (kLevelButton.x + kLevelGap);
            auto& button = AddButton(row, menu_controls::LevelButtonName(mode, level), Centered({x, -26.0f}, kLevelButton),
                                     engine::Format("第{0}关", level + 1), kLevelCard);
            button.onClick.AddBinding(modes, &ModeSelectedManager::SelectedCurrentMode, mode);
            button.onClick.AddBinding(modes, &ModeSelectedManager::SelectedCurrentLevel, level);
            button.onClick.AddBinding(modes, &ModeSelectedManager::Play);
            button.onClick.AddSetActiveBinding(main, false);
            button.onClick.AddSetActiveBinding(garage, true);
        }
        row.SetActive(false);
        levelRows.emplace(mode, &row);
    }

    int i = 0;
    std::vector<std::pair<engine::Button*, SceneObject*>> cards;
    for (const auto& [mode, entry] : offered) {
        auto& button = ModeCard(main, mode, entry->title.empty() ? engine::Format("模式{0}", mode) : entry->title, i++,
                                static_cast<int>(offered.size()));
        button.onClick.AddBinding(modes, &ModeSelectedManager::SelectedCurrentMode, mode);
        for (const auto& [other, row] : levelRows) button.onClick.AddSetActiveBinding(*row, other == mode);
        cards.emplace_back(&button, button.Owner().Find("Chosen"));
    }
    // A card's click marks it and clears the others' marks.
    for (auto& [button, mark] : cards)
        for (auto& [other, otherMark] : cards)
            if (otherMark) button->onClick.AddSetActiveBinding(*otherMark, other == button);

    // The start button opens the main menu.
    if (auto* start = startWnd.GetComponent<StartWnd>(); start && start->StartBtn) {
        start->StartBtn->onClick.AddSetActiveBinding(startWnd, false);
        start->StartBtn->onClick.AddSetActiveBinding(main, true);
    }
    return windows;
}

}  // namespace content
