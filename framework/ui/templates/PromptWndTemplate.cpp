/*
 * Builds the prompt dialog and stores its labels and buttons in the PromptWnd component. The root
 * has no canvas of its own and stretches over its parent, so the dimmer covers whatever area that
 * parent has. The dimmer is added before the panel to lie beneath it, and it takes pointer input.
 */
#include "framework/ui/templates/UiBuild.h"
#include "framework/ui/templates/UiKitTemplates.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/ui/PromptWnd.h"

namespace ZEM {

using namespace engine;
using namespace ui_build;

void BuildPromptWnd(SceneObject& root) {
    Layout(root, Stretch());
    root.AddComponent<GroupOpacity>();
    auto& wnd = root.AddComponent<ZEM::PromptWnd>();

    AddImage(Child(root, "Mask", Stretch()), kDim);
    SceneObject& panel = Child(root, "Panel", Centered({0.0f, 0.0f}, {600.0f, 380.0f}));
    AddImage(panel, kPanel);
    DialogFrame(panel);

    SceneObject& title = Child(panel, "Title", DialogTitle());
    wnd.titleText = &AddLabel(title, "提示", 36, kWhiteText);
    wnd.titleText->SetBold(true);
    SceneObject& body = Child(panel, "Content", Place{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -4}, {-80, -210}});
    wnd.contentText = &AddLabel(body, "", 30, kInk);

    Label* confirmCaption = nullptr;
    // The centres are at 130 and -130 with a width of 220, so the two buttons span 20 to 240 on
    // either side of the middle, 40 units apart.
    wnd.ConfirmBtn = &AddButton(panel, "ConfirmBtn", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {130, 30}, {220, 76}},
                                "确定", kAccent, &confirmCaption);
    wnd.confirmBtnText = confirmCaption;
    wnd.CancleBtn =
        &AddButton(panel, "CancleBtn", Place{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {-130, 30}, {220, 76}}, "取消", kQuiet);
    wnd.closeBtn = &AddCloseButton(panel);
}

}  // namespace ZEM
