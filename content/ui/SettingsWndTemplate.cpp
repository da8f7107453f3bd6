/*
 * Builds the settings window, a dimming mask behind a panel with title, close button and two
 * toggle rows, and hands the controls to SettingsWnd through its fields, adding no click behaviour
 * here.
 */
#include "content/ui/UiBuild.h"
#include "content/ui/UiTemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/SettingsWnd.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

Toggle& AddToggle(SceneObject& panel, std::string name, float y, std::string caption) {
    SceneObject& row = Child(panel, std::move(name), Centered({0.0f, y}, {400.0f, 80.0f}));
    AddImage(row, Color{1, 1, 1, 0.0f});  // the whole row takes the click
    auto& toggle = row.AddComponent<Toggle>();
    SceneObject& box = Child(row, "Background", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {60, 60}});
    AddImage(box, kQuiet, false);
    SceneObject& check = Child(box, "Checkmark", Stretch(10.0f));
    toggle.SetGraphic(&AddImage(check, kAccent, false));
    // Stretched minus 100 and moved 50 right, the label covers x 100 to 400 of the row, clear of
    // the box at 10 to 70.
    SceneObject& label = Child(row, "Label", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0}});
    AddLabel(label, std::move(caption), 32, kInk).SetAlignment(Label::Alignment::MiddleLeft);
    return toggle;
}

}  // namespace

void BuildSettingsWnd(SceneObject& root) {
    ScreenCanvas(root, 500);
    auto& wnd = root.AddComponent<ZEM::AdFrame::SettingsWnd>();

    // Siblings draw in creation order, so the mask must come before the panel to lie behind it.
    AddImage(Child(root, "Mask", Stretch()), kDim);
    SceneObject& panel = Child(root, "Panel", Centered({0.0f, 0.0f}, {540.0f, 420.0f}));
    AddImage(panel, kPanel);
    SceneObject& title = Child(panel, "Title", Place{{0, 1}, {1, 1}, {0.5f, 1}, {0, -24}, {-120, 56}});
    AddLabel(title, "设置", 38, kInk);
    wnd.closeBtn = &AddButton(panel, "CloseBtn", Place{{1, 1}, {1, 1}, {1, 1}, {-12, -12}, {64, 64}}, "X", kQuiet);
    // Rows 80 tall centred at 30 and -90 cover -10 to 70 and -130 to -50, leaving 40 units between
    // them.
    wnd.bgmToggle = &AddToggle(panel, "BgmToggle", 30.0f, "音乐");
    wnd.fxToggle = &AddToggle(panel, "FxToggle", -90.0f, "音效");
}

}  // namespace content
