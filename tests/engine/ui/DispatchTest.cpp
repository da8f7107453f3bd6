// Pointer dispatch: which graphic a screen point hits, and what press and release do there.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputPump.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Slider.h"
#include "engine/ui/StandardInputModule.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Recorder.h"

namespace {

using namespace engine;
using namespace ui_test;

// Sends pointer events to an EventDispatcher and counts which listeners ran. The fixture makes the
// root canvas and the dispatcher first, and each test then builds its widgets on that canvas.
// Counters run on through a test, so an expected number includes the clicks before it. Only the
// input module test goes through InputFeed and engine steps; the others call the dispatcher
// directly, so a change must show in the very next event.
class DispatchTest : public testing_support::EngineFixture {
protected:
    DispatchTest() : canvas(MakeCanvas()), dispatcher(MakeDispatcher()) {}
    Canvas& canvas;
    EventDispatcher& dispatcher;
};

/// Accepts only the left half of its rectangle.
class LeftHalfOnly : public Component, public RaycastFilter {
public:
    // The local point is measured from the pivot, which MakeRect leaves at the centre, so a
    // negative x means the left half. The object must carry a RectTransform, as the pointer is
    // used directly.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera*) override {
        Vector2 local;
        auto* r = GetComponent<RectTransform>();
        return r->ScreenPointToLocalPoint(screenPoint, local) && local.x < 0.0f;
    }
};

TEST_F(DispatchTest, ClickAtAScreenPointReachesTheTopmostButton) {
    int under = 0, over = 0;
    MakeButton(canvas.Owner(), "Under", {0, 0}, {200, 200}, &under);
    auto& top = MakeButton(canvas.Owner(), "Over", {50, 0}, {100, 100}, &over);

    // Under spans x -100 to 100 and Over spans 0 to 100, so 60 lies in both, -60 in Under alone
    // and 300 in neither.
    dispatcher.Click(Screen(60, 0));   // inside both: the later sibling is on top
    dispatcher.Click(Screen(-60, 0));  // only the first
    dispatcher.Click(Screen(300, 0));  // nothing
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 1);

    top.Owner().SetAsFirstSibling();  // now drawn below
    dispatcher.Click(Screen(60, 0));
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);

    // Between root canvases the sorting order decides, not the order of creation.
    Canvas& other = MakeCanvas("Other");
    // At -1 the new canvas lies below the first one although it was made later. At 1 the same
    // point goes to Low, which spans x -85 to -35.
    other.SetSortingOrder(-1);
    int low = 0;
    MakeButton(other.Owner(), "Low", {-60, 0}, {50, 50}, &low);
    dispatcher.Click(Screen(-60, 0));
    EXPECT_EQ(under, 3);
    other.SetSortingOrder(1);
    dispatcher.Click(Screen(-60, 0));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(under, 3);

    // Hits follow a Transform edit at once: nothing remembered from the last raycast survives it.
    int grown = 0;
    auto& small = MakeButton(canvas.Owner(), "Small", {0, -250}, {20, 20}, &grown);
    // This miss has to come first, so that a remembered layout would have the chance to go stale.
    // Scaling by 4 takes the half-width from 10 to 40, which brings x = 30 inside.
    dispatcher.Click(Screen(30, -250));
    small.GetTransform().SetLocalScale({4, 4, 1});
    dispatcher.Click(Screen(30, -250));
    EXPECT_EQ(grown, 1);
}

TEST_F(DispatchTest, GroupsInteractableFlagsAndFiltersDecideWhatIsHit) {
    int under = 0, over = 0;
    MakeButton(canvas.Owner(), "Under", {0, 0}, {200, 200}, &under);
    auto& window = MakeRect(canvas.Owner(), "Window", {0, 0}, {200, 200});
    auto& group = window.Owner().AddComponent<GroupOpacity>();
    auto& button = MakeButton(window.Owner(), "Over", {0, 0}, {100, 100}, &over);
    auto& filter = button.Owner().AddComponent<LeftHalfOnly>();
    filter.SetEnabled(false);
    // x = 10 lies in the right half of Over, where the filter rejects it, and inside Under, which
    // catches what falls through.
    const Vector2 p = Screen(10, 0);

    struct Step {
        const char* what;
        std::function<void()> set;
        int under, over;  // expected totals after one click at p
    };
    // The order matters: each step edits the state left by the one before, and the totals run on.
    // A swallowed click changes neither number, one that falls through raises under, and one that
    // lands raises over.
    const Step steps[] = {
        {"plain", [] {}, 0, 1},
        {"not interactable: swallowed", [&] { button.SetInteractable(false); }, 0, 1},
        {"group not interactable",
         [&] {
             button.SetInteractable(true);
             group.SetInteractable(false);
         },
         0, 1},
        {"group lets the pointer through",
         [&] {
             group.SetInteractable(true);
             group.SetBlocksRaycasts(false);
         },
         1, 1},
        {"group fully transparent",
         [&] {
             // Blocking is switched back on, so alpha 0 alone lets the click through. The next
             // step shows that 0.05 is enough to be hit.
             group.SetBlocksRaycasts(true);
             group.SetAlpha(0.0f);
         },
         2, 1},
        {"faint but visible", [&] { group.SetAlpha(0.05f); }, 2, 2},
        {"filter rejects the right half", [&] { filter.SetEnabled(true); }, 3, 2},
        {"hidden object",
         [&] {
             filter.SetEnabled(false);
             button.Owner().SetActive(false);
         },
         4, 2},
        {"not a raycast target",
         [&] {
             button.Owner().SetActive(true);
             button.GetComponent<Image>()->SetRaycastTarget(false);
         },
         5, 2},
        {"disabled canvas", [&] { canvas.SetEnabled(false); }, 5, 2},
    };
    for (const auto& s : steps) {
        s.set();
        dispatcher.Click(p);
        EXPECT_EQ(under, s.under) << s.what;
        EXPECT_EQ(over, s.over) << s.what;
    }
}

TEST_F(DispatchTest, ClickNeedsPressAndReleaseOnTheSameHandler) {
    int a = 0, b = 0;
    auto& buttonA = MakeButton(canvas.Owner(), "A", {-100, 0}, {100, 100}, &a);
    MakeButton(canvas.Owner(), "B", {100, 0}, {100, 100}, &b);
    // The caption on a button passes its hit up to the button.
    MakeRect(buttonA.Owner(), "Caption", {}, {40, 20}).Owner().AddComponent<Label>();

    // The press lands on the caption in the middle of A, yet the object recorded for pointer 3 is
    // the button's. Releasing over B then clicks neither, since B never had the press.
    dispatcher.PointerDown(3, Screen(-100, 0));
    EXPECT_EQ(dispatcher.PressedObject(3), &buttonA.Owner());
    dispatcher.PointerMove(3, Screen(100, 0));
    dispatcher.PointerUp(3, Screen(100, 0));
    EXPECT_EQ(a + b, 0);

    dispatcher.PointerDown(3, Screen(-100, 0));
    dispatcher.PointerUp(3, Screen(-110, 5));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(dispatcher.PressedObject(3), nullptr);
    dispatcher.PointerUp(3, Screen(-100, 0));  // a release without a press does nothing
    EXPECT_EQ(a, 1);
}

TEST_F(DispatchTest, ButtonRemoveAllListenersKeepsContentBindings) {
    auto& target = SceneObject::Create("Target").AddComponent<testing_support::Recorder>("T");
    // With a null counter MakeButton adds no listener, so onClick holds just what is added below.
    auto& button = MakeButton(canvas.Owner(), "B", {}, {100, 100}, nullptr);
    int code = 0;
    button.onClick.AddListener([&] { ++code; });
    button.onClick.AddSetActiveBinding(target.Owner(), false);
    button.onClick.RemoveAllListeners();
    dispatcher.Click(Screen(0, 0));
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(target.Owner().ActiveSelf());
}

TEST_F(DispatchTest, TogglesAndSlidersFollowThePointer) {
    auto& toggle = MakeImage(canvas.Owner(), "Toggle", {-200, 0}, {100, 100}).Owner().AddComponent<Toggle>();
    auto& check = MakeImage(toggle.Owner(), "Check", {}, {50, 50});
    check.SetRaycastTarget(false);
    toggle.SetGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });

    dispatcher.Click(Screen(-200, 0));
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);  // no change, no notification
    // The click gives false and SetIsOn(true) gives true; the silent change and the repeated false
    // add nothing.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    auto& slider = MakeImage(canvas.Owner(), "Slider", {200, 0}, {200, 40}).Owner().AddComponent<Slider>();
    slider.SetRange(0, 10);
    auto& fill = MakeRect(slider.Owner(), "Fill", {}, {0, 0});
    slider.SetFillRect(&fill);
    std::vector<float> values;
    slider.onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider spans x 100 to 300, so 150 is (150 - 100) / 200 = 0.25 of the range 0 to 10,
    // which is 2.5. The move to 400 is clamped to 10, and the release there adds no third value.
    dispatcher.PointerDown(-1, Screen(150, 0));  // a quarter along
    dispatcher.PointerMove(-1, Screen(400, 0));  // dragged past the end
    dispatcher.PointerUp(-1, Screen(400, 0));
    EXPECT_EQ(values, (std::vector<float>{2.5f, 10.0f}));
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);
    slider.SetValue(-3);
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
}

TEST_F(DispatchTest, InputModuleClicksFromTheMouseAndTouchesWhileTimeIsStopped) {
    engine->AddModule<InputPump>();
    dispatcher.Owner().AddComponent<StandardInputModule>();
    int clicks = 0;
    MakeButton(canvas.Owner(), "B", {0, 0}, {100, 100}, &clicks);
    Time::SetTimeScale(0.0f);
    Step();

    // Both events wait for the next step, which has to handle the press and the release and not
    // just the final button state.
    InputFeed::Click(Screen(10, 10));  // press and release between two frames
    Step();
    EXPECT_EQ(clicks, 1);

    InputFeed::TouchEvent(7, TouchPhase::Began, Screen(0, 0));
    Step();
    EXPECT_EQ(clicks, 1);
    InputFeed::TouchEvent(7, TouchPhase::Ended, Screen(5, 0));
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(DispatchTest, AMaskHidesWhatLiesOutsideItFromThePointer) {
    int inside = 0, beneath = 0;
    MakeButton(canvas.Owner(), "Beneath", {150, 0}, {100, 100}, &beneath);
    auto& viewport = MakeRect(canvas.Owner(), "Viewport", {0, 0}, {200, 200});
    viewport.Owner().AddComponent<RectMask>();
    // A list item wider than the viewport: its part past the mask's edge is not there.
    MakeButton(viewport.Owner(), "Item", {0, 0}, {400, 50}, &inside);
    dispatcher.Click(Screen(50, 0));
    EXPECT_EQ(inside, 1);
    // Item spans x -200 to 200 and the viewport -100 to 100. At 150 Item would cover Beneath, but
    // the mask cuts it off there; once the mask is disabled the same point hits Item.
    dispatcher.Click(Screen(150, 0));
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(beneath, 1) << "the clipped part lets the click through to what is beneath";
    viewport.Owner().GetComponent<RectMask>()->SetEnabled(false);
    dispatcher.Click(Screen(150, 0));
    EXPECT_EQ(inside, 2);
}

}  // namespace
