/*
 * Builds the HUD dialog's object tree and stores pointers to its labels, buttons and badge in the
 * HUDWnd component. Children go in from back to front: dimmer, panel, header band, then title,
 * content and buttons. No click handlers are attached here.
 */
#include "framework/ui/templates/HudTemplates.h"
#include "framework/ui/templates/UiBuild.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/ui/HUDWnd.h"

namespace ZEM {

using namespace engine;
using namespace ui_build;

namespace {

/// A button of the bottom row, `x` units right of the panel's centre.
Button& RowButton(SceneObject& panel, const char* name, float x, const char* caption, Color color,
                  Label** captionOut = nullptr) {
    // Anchor and pivot are both bottom centre; with x at -210, 0 and 210 the 180-wide buttons
    // stand 30 units apart.
    return AddButton(panel, name, Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {x, 32}, {180, 72}}, caption, color,
                     captionOut);
}

}  // namespace

void BuildHUDWnd(SceneObject& root) {
    Layout(root, Centered({0.0f, 0.0f}, {640.0f, 400.0f}));
    root.AddComponent<GroupOpacity>();
    root.AddComponent<Canvas>();
    auto& wnd = root.AddComponent<ZEM::HUDWnd>();

    // First child, so it lies under the panel and keeps clicks from what is beneath.
    AddImage(Child(root, "Mask", Centered({0.0f, 0.0f}, {8000.0f, 8000.0f})), kDim);
    SceneObject& panel = Child(root, "Panel", Stretch());
    AddImage(panel, kPanel);
    DialogFrame(panel);

    SceneObject& title = Child(panel, "Title", DialogTitle());
    wnd.titleText = &AddLabel(title, "提示", 36, kWhiteText);
    wnd.titleText->SetBold(true);
    // In the 640 by 400 panel this leaves 560 by 180, from 110 to 290 above the lower edge: clear
    // of the buttons (top at 104) and the header (from 328).
    SceneObject& body = Child(panel, "Content", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -220}});
    wnd.contentText = &AddLabel(body, "提示内容", 30, kInk);

    Label* caption = nullptr;
    wnd.cancleBtn = &RowButton(panel, "CancelBtn", -210.0f, "取消", kQuiet, &caption);
    // Saved now, because the confirm button overwrites the same variable.
    wnd.cancelText = caption;
    wnd.middleBtn = &RowButton(panel, "MiddleBtn", 0.0f, "返回", kQuiet);
    wnd.confirmBtn = &RowButton(panel, "ConfirmBtn", 210.0f, "确认", kAccent, &caption);
    wnd.confirmText = caption;
    wnd.closeBtn = &AddCloseButton(panel);

    // Centred near the button's top right corner; image and text take no pointer input, so a click
    // there still belongs to the button.
    SceneObject& badge =
        Child(wnd.confirmBtn->Owner(), "Video", Place{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {56, 32}});
    wnd.videoImg = &AddCard(badge, Color{0.86f, 0.18f, 0.20f, 1.0f}, 10.0f, false);
    AddLabel(Child(badge, "Text", Stretch()), "视频", 20, Color::White);
}

}  // namespace ZEM
