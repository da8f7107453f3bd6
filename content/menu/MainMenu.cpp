#include "content/menu/MainMenu.h"

#include <algorithm>
#include <map>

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

constexpr Color kBackdrop{0.10f, 0.12f, 0.16f, 1.0f};
constexpr int kModeColumns = 4;
constexpr Vector2 kModeButton{250.0f, 76.0f};
constexpr Vector2 kLevelButton{150.0f, 70.0f};

SceneObject& BuildStartWindow(SceneObject& canvas) {
    SceneObject& wnd = Child(canvas, "StartWnd", Stretch());
    AddImage(wnd, kBackdrop);
    auto& start = wnd.AddComponent<StartWnd>();
    start.startWndTitle =
        &AddLabel(Child(wnd, "Title", Centered({0.0f, 140.0f}, {900.0f, 120.0f})), "僵尸逃亡赛车", 72, Color::White);
    start.StartBtn = &AddButton(wnd, "StartBtn", Centered({0.0f, -80.0f}, {320.0f, 96.0f}), "开始游戏", kAccent);
    return wnd;
}

/// Where mode button `i` (from 0) of `count` sits: rows of four from the top.
Vector2 ModeSpot(int i, int count) {
    const int row = i / kModeColumns;
    const int inRow = std::min(kModeColumns, count - row * kModeColumns);
    const float x =
        (static_cast<float>(i % kModeColumns) - static_cast<float>(inRow - 1) * 0.5f) * (kModeButton.x + 20.0f);
    return {x, 190.0f - static_cast<float>(row) * (kModeButton.y + 16.0f)};
}

}  // namespace

MenuWindows BuildMenuWindows(SceneObject& canvas, ModeSelectedManager& modes, const ModeSpawnsFile& spawns,
                             SceneObject& garage) {
    MenuWindows windows;
    SceneObject& startWnd = BuildStartWindow(canvas);
    windows.startWnd = &startWnd;

    SceneObject& main = Child(canvas, "MainMenuWnd", Stretch());
    AddImage(main, kBackdrop);
    windows.mainMenuWnd = &main;
    AddLabel(Child(main, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {0, 64}}), "选择模式", 44, Color::White);

    // The modes the stage has spawn points for, in mode order.
    std::map<int, const ModeSpawns*> offered;
    for (const ModeSpawns& m : spawns.modes)
        if (m.mode >= 1 && m.mode <= kModeCount && LevelCount(spawns, m.mode) > 0) offered.emplace(m.mode, &m);

    SceneObject& levelArea = Child(main, "Levels", Place{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 200}});
    std::map<int, SceneObject*> levelRows;
    for (const auto& [mode, entry] : offered) {
        SceneObject& row = Child(levelArea, engine::Format("Mode{0}Levels", mode), Stretch());
        AddLabel(Child(row, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 44}}),
                 entry->title.empty() ? engine::Format("模式{0}", mode) : entry->title, 32, Color::White);
        const int levels = LevelCount(spawns, mode);
        for (int level = 0; level < levels; ++level) {
            const float x =
                (static_cast<float>(level) - static_cast<float>(levels - 1) * 0.5f) * (kLevelButton.x + 16.0f);
            auto& button = AddButton(row, menu_controls::LevelButtonName(mode, level),
                                     Centered({x, -30.0f}, kLevelButton), engine::Format("第{0}关", level + 1), kPanel);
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
    for (const auto& [mode, entry] : offered) {
        auto& button = AddButton(main, menu_controls::ModeButtonName(mode),
                                 Centered(ModeSpot(i++, static_cast<int>(offered.size())), kModeButton),
                                 entry->title.empty() ? engine::Format("模式{0}", mode) : entry->title, kAccent);
        button.onClick.AddBinding(modes, &ModeSelectedManager::SelectedCurrentMode, mode);
        for (const auto& [other, row] : levelRows) button.onClick.AddSetActiveBinding(*row, other == mode);
    }

    // The start button opens the main menu.
    if (auto* start = startWnd.GetComponent<StartWnd>(); start && start->StartBtn) {
        start->StartBtn->onClick.AddSetActiveBinding(startWnd, false);
        start->StartBtn->onClick.AddSetActiveBinding(main, true);
    }
    return windows;
}

}  // namespace content
