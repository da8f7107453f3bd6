// Toasts: placement and width, the rise and fade on the game clock, and the error paths.

#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/ui/Toast.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace {

using namespace engine;
using namespace ZEM;

// Checks where toasts appear, how wide they are and how they rise, fade and vanish. Each request
// creates a toast object of its own, so the tests find toasts by searching the scene, oldest
// first, and measure the root and its background separately. Placement is read before any frame
// passes, because the root starts to rise as game time runs; the timing tests then step frames of
// a fixed length.
class ToastTest : public uikit_test::UiKitFixture {
protected:
    ToastTest() { Device::SetScreenSize(1280, 720); }  // the toast canvas is 1280×720 units here

    /// Every live toast, oldest first.
    static std::vector<Toast*> Toasts() { return FindObjectsOfType<Toast>(); }
    static RectTransform& RootOf(Toast& t) { return *t.GetComponent<RectTransform>(); }
    static RectTransform& BgOf(Toast& t) { return *t.toastBg->GetRectTransform(); }
};

TEST_F(ToastTest, PositionsFollowTheTableWithLeftAndRightMirrored) {
    const float W = 1280, H = 720;
    struct Case {
        int pos;
        Vector2 offset;
    };
    // Offsets are fractions of the 1280×720 canvas, 0.2 of the width and 0.4 of the height:
    // position 2 gives (256, 288) and position 6 gives (-256, -288).
    const Case cases[] = {
        {0, {0, 0}},
        {1, {0, 0.4f * H}},
        {2, {0.2f * W, 0.4f * H}},
        {3, {0.2f * W, 0}},
        {4, {0.2f * W, -0.4f * H}},
        {5, {0, -0.4f * H}},
        {6, {-0.2f * W, -0.4f * H}},
        {7, {-0.2f * W, 0}},
        {8, {-0.2f * W, 0.4f * H}},
        {42, {0, -0.4f * H}},  // any other value: bottom
    };
    for (const auto& c : cases) {
        Toast::MakeToast(ToastObj("t", static_cast<ToastPos>(c.pos), ToastLength::LENGTH_SHORT));
        // Earlier toasts are still alive because no frame has run, so the one just made is the
        // last in the list.
        Toast& t = *Toasts().back();
        EXPECT_EQ(RootOf(t).Width(), W);
        EXPECT_EQ(BgOf(t).AnchoredPosition(), c.offset) << c.pos;
        // The root carries the same offset as the background, so moving only one of them fails the
        // test.
        EXPECT_EQ(RootOf(t).AnchoredPosition(), c.offset) << c.pos;
    }
}

TEST_F(ToastTest, LengthSetsTheBackgroundWidthAndDefaultsPlaceItAtTheBottom) {
    Toast::ShowToast("长", ToastLength::LENGTH_LONG);
    Toast::MakeToast(ToastObj());
    // 7 is cast to a length that matches no known width, so the background keeps the size it was
    // created with.
    Toast::MakeToast(ToastObj("?", static_cast<ToastLength>(7)));
    auto all = Toasts();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(BgOf(*all[0]).SizeDelta(), Vector2(1280, 60));
    EXPECT_EQ(BgOf(*all[0]).AnchoredPosition(), Vector2(0, 0));
    EXPECT_EQ(all[0]->toastText->Text(), "长");
    EXPECT_EQ(BgOf(*all[1]).SizeDelta(), Vector2(640, 60));
    // -288 is -0.4 × 720, the bottom position, whereas ShowToast above placed its toast in the
    // centre.
    EXPECT_EQ(BgOf(*all[1]).AnchoredPosition(), Vector2(0, -288));
    EXPECT_EQ(BgOf(*all[2]).SizeDelta(), Vector2(640, 60));  // the template's own width

    // Raised together at one place, two toasts overlap exactly.
    Toast::MakeToast(ToastObj("a", ToastPos::TOP, ToastLength::LENGTH_SHORT));
    Toast::MakeToast(ToastObj("b", ToastPos::TOP, ToastLength::LENGTH_SHORT));
    // The list is a snapshot, so it is fetched again; indices 3 and 4 are the two toasts just
    // raised.
    all = Toasts();
    EXPECT_EQ(BgOf(*all[3]).ScreenCorners(), BgOf(*all[4]).ScreenCorners());
}

TEST_F(ToastTest, RisesForTheDurationThenFadesOnTheGameClock) {
    const float dt = 1.0f / 16.0f;  // exact in binary, so frame counts are exact
    Step(1, dt);
    Toast::debugToast("hello");
    Toast& t = *Toasts().front();
    RectTransform& root = RootOf(t);
    auto y = [&] { return root.AnchoredPosition().y; };
    auto alpha = [&] { return t.GetComponent<GroupOpacity>()->Alpha(); };
    EXPECT_EQ(y(), 0.0f);

    Step(16, dt);  // 1 s
    // The rise covers 100 units in 2 s, so half the time gives half the height.
    EXPECT_FLOAT_EQ(y(), 50.0f);
    EXPECT_EQ(alpha(), 1.0f);

    Time::SetTimeScale(0.0f);  // game time stopped: the toast stays where it is
    Step(1, dt);
    // The reference height is read after one frame at scale zero, so the 50 frames compared with
    // it all run on a stopped clock.
    const float held = y();
    Step(50, dt);
    EXPECT_EQ(y(), held);
    Time::SetTimeScale(1.0f);

    Step(16, dt);  // the rest of the 2 s: at the top of the rise, still opaque
    EXPECT_FLOAT_EQ(y(), 100.0f);
    EXPECT_EQ(alpha(), 1.0f);
    Step(2, dt);  // 0.125 s into the 0.3 s fade
    EXPECT_NEAR(alpha(), 1.0f - 0.125f / 0.3f, 1e-5f);
    // The toast keeps rising while it fades, by another 100 units over 0.3 s: 0.125 s adds about
    // 41.7, while opacity falls to about 0.58.
    EXPECT_NEAR(y(), 100.0f + 100.0f * 0.125f / 0.3f, 1e-3f);
    Step(2, dt);
    EXPECT_NEAR(alpha(), 1.0f - 0.25f / 0.3f, 1e-5f);
    // The fifth fade frame reaches 0.3125 s, past the 0.3 s fade, and the toast is destroyed.
    Step(1, dt);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, ZeroDurationJumpsToTheTopAndFades) {
    const float dt = 1.0f / 16.0f;
    Step(1, dt);
    Toast::MakeToast(ToastObj("0", 0.0f, ToastPos::CENTER, ToastLength::LENGTH_SHORT));
    Toast& t = *Toasts().front();
    // Read before any further frame: a rise of zero length puts the toast at its full 100 units at
    // once, still opaque.
    EXPECT_EQ(RootOf(t).AnchoredPosition(), Vector2(0, 100));
    EXPECT_EQ(t.GetComponent<GroupOpacity>()->Alpha(), 1.0f);
    // Four frames make 0.25 s, short of the 0.3 s fade, so the toast still exists; the fifth ends
    // it.
    Step(4, dt);
    EXPECT_EQ(Toasts().size(), 1u);
    Step(1, dt);
    EXPECT_TRUE(Toasts().empty());
}

TEST_F(ToastTest, MissingTemplateOrComponentIsReported) {
    Resources::ClearRegistrations();
    Toast::ShowToast("x", ToastLength::LENGTH_SHORT);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有获取到 Toast 预制体"));

    // This template can be instantiated but has no Toast component, so the call gets past the
    // first error and reaches the second.
    Resources::RegisterTemplate("Utilities/Toast", [](SceneObject& root) { root.AddComponent<RectTransform>(); });
    Toast::ShowToast("x", ToastLength::LENGTH_SHORT);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Toast 预制体上没有找到 Toast 脚本"));
    // Far more frames than a toast's rise and fade need; without the script nothing animates or
    // removes the object.
    Step(200);
    EXPECT_NE(FindByName("Toast (Clone)"), nullptr);  // left where it was created
}

}  // namespace
