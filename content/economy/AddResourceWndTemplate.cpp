/*
 * Builds the resource window's object tree under a given root and hands the window component
 * pointers to the parts it works with. The component is added first, then its fields are filled as
 * the panel, the exchange line and the three buttons come into being. The texts and icons of the
 * exchange line start empty here.
 */
#include "content/economy/EconomyContent.h"
#include "content/ui/UiBuild.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/economy/AddResourceWnd.h"

namespace content {

using namespace engine;
using namespace ui_build;

namespace {

/// One side of the exchange line, centred `x` units from the line's centre: the icon, the
/// name in its place when there is no icon, and the amount to the right.
struct Side {
    Image* icon;
    Label* name;
    Label* amount;
};
Side ExchangeSide(SceneObject& line, const char* name, float x) {
    SceneObject& side = Child(line, name, Centered({x, 0.0f}, {220.0f, 64.0f}));
    // Icon and name share this left-centre slot; only the size changes between them, so both start
    // at the same left edge.
    Place left{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {64, 64}};
    Image& icon = AddImage(Child(side, "Icon", left), Color::White, false);
    left.size = {96, 48};
    Label& label = AddLabel(Child(side, "Name", left), "", 30, kInk);
    // Stretched over the side's width less 100 and shifted right by 50: of the 220 units it covers
    // 100 to 220, just clear of the 96-unit name.
    Place right{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {50, 0}, {-100, 48}};
    Label& amount = AddLabel(Child(side, "Num", right), "", 30, kInk);
    amount.SetAlignment(Label::Alignment::MiddleLeft);
    return {&icon, &label, &amount};
}

}  // namespace

void BuildAddResourceWnd(SceneObject& root) {
    ScreenCanvas(root, 700);  // above the chest, below HUD dialogs
    root.AddComponent<GroupOpacity>();
    auto& wnd = root.AddComponent<ZEM::ResourceFrame::AddResourceWnd>();

    // Later children are drawn over earlier ones, so the dimmer has to be created before the
    // panel.
    AddImage(Child(root, "Mask", Stretch()), kDim);
    SceneObject& panel = Child(root, "Panel", Centered({0.0f, 0.0f}, {600.0f, 440.0f}));
    AddImage(panel, kPanel);
    DialogFrame(panel);
    wnd.titleText = &AddLabel(Child(panel, "Title", DialogTitle()), "提示", 36, kWhiteText);
    wnd.titleText->SetBold(true);
    wnd.contentText =
        &AddLabel(Child(panel, "Content", Centered({0.0f, 60.0f}, {520.0f, 90.0f})), "提示内容", 30, kInk);

    SceneObject& line = Child(panel, "ExchangeInfo", Centered({0.0f, -30.0f}, {520.0f, 64.0f}));
    wnd.exchangeInfo = &line;
    // Each side is 220 wide, so centres at -130 and 130 leave the 40 units from -20 to 20 for the
    // arrow.
    const Side from = ExchangeSide(line, "From", -130.0f);
    const Side to = ExchangeSide(line, "To", 130.0f);
    AddLabel(Child(line, "Arrow", Centered({0.0f, 0.0f}, {40.0f, 48.0f})), "→", 30, kInk);
    wnd.resourceTypeIconExChangeFrom = from.icon;
    wnd.resourceTypeNameExChangeFrom = from.name;
    wnd.resourceTypeNumExChangeFrom = from.amount;
    wnd.resourceTypeIconExChangeTo = to.icon;
    wnd.resourceTypeNameExChangeTo = to.name;
    wnd.resourceTypeNumExChangeTo = to.amount;

    Place bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 32}, {170, 72}};
    // Each AddButton call below overwrites this pointer, so it must be copied into the window's
    // field before the next button is made.
    Label* caption = nullptr;
    bottom.position.x = -190;
    wnd.cancelBtn = &AddButton(panel, "CancelBtn", bottom, "关闭", kQuiet, &caption);
    wnd.cancelText = caption;
    bottom.position.x = 0;
    wnd.exchangeBtn = &AddButton(panel, "ExchangeBtn", bottom, "确认兑换", kAccent, &caption);
    wnd.exchangeText = caption;
    bottom.position.x = 190;
    wnd.rewardAddBtn = &AddButton(panel, "RewardBtn", bottom, "获取", kAccent, &caption);
    wnd.rewardText = caption;
    // Centred near the button's top right corner, so it overhangs: 28 - 6 = 22 units to the right
    // and 16 - 6 = 10 above.
    SceneObject& badge =
        Child(wnd.rewardAddBtn->Owner(), "Video", Place{{1, 1}, {1, 1}, {0.5f, 0.5f}, {-6, -6}, {56, 32}});
    AddCard(badge, Color{0.86f, 0.18f, 0.20f, 1.0f}, 10.0f, false);
    AddLabel(Child(badge, "Text", Stretch()), "视频", 20, Color::White);
}

}  // namespace content
