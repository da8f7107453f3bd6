/*
 * Builds the settings window on its own canvas: a dimmer, a framed panel, a close button and two
 * toggle rows. AddToggle makes a complete row, and the window component keeps the returned
 * toggles. Their on or off state is not set here.
 */
#include "framework/ui/templates/UiBuild.h"
#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/SettingsWnd.h"

namespace ZEM {

using namespace engine;
using namespace ui_build;

namespace {

Toggle& AddToggle(SceneObject& panel, std::string name, float y, std::string caption) {
    SceneObject& row = Child(panel, std::move(name), Centered({0.0f, y}, {400.0f, 80.0f}));
    AddImage(row, Color{1, 1, 1, 0.0f});  // the whole row takes the click
    auto& toggle = row.AddComponent<Toggle>();
    // The box takes 10 to 70 from the row's left edge.
    SceneObject& box = Child(row, "Background", Place{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {60, 60}});
    AddCard(box, Color{0.80f, 0.82f, 0.86f, 1.0f}, 12.0f, false);
    SceneObject& check = Child(box, "Checkmark", Stretch(10.0f));
    // The checkmark is what the toggle controls as its graphic; inset by 10, it is 40 by 40 inside
    // the 60-unit box.
    toggle.SetGraphic(&AddCard(check, kAccent, 7.0f, false));
    // The label is 300 wide and shifted 50 right of the centre, so it runs from 100 to the row's
    // right end at 400.
    SceneObject& label = Child(row, "Label", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {50, 0}, {-100, 0}});
    AddLabel(label, std::move(caption), 32, kInk).SetAlignment(Label::Alignment::MiddleLeft);
    return toggle;
}

}  // namespace

void BuildSettingsWnd(SceneObject& root) {
    ScreenCanvas(root, 500);
    auto& wnd = root.AddComponent<ZEM::AdFrame::SettingsWnd>();

    AddImage(Child(root, "Mask", Stretch()), kDim);
    SceneObject& panel = Child(root, "Panel", Centered({0.0f, 0.0f}, {540.0f, 420.0f}));
    AddImage(panel, kPanel);
    DialogFrame(panel);
    SceneObject& title = Child(panel, "Title", DialogTitle());
    AddLabel(title, "设置", 36, kWhiteText).SetBold(true);
    wnd.closeBtn = &AddCloseButton(panel);
    // Rows are 80 high: at 10 and -100 they span 50 to -30 and -60 to -140, below the header,
    // which ends at 138.
    wnd.bgmToggle = &AddToggle(panel, "BgmToggle", 10.0f, "音乐");
    wnd.fxToggle = &AddToggle(panel, "FxToggle", -100.0f, "音效");
}

}  // namespace ZEM
