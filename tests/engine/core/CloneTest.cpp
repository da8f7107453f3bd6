// Instantiating templates: deep copies, remapped references, shared outside references.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/SceneEvent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Builds small object trees, clones them with Instantiate and compares the clone with its source.
// References into the cloned tree must move to the matching clone parts, while references to other
// objects and shared records keep their target. Recorder components write their callbacks to the
// Journal, which shows when a clone comes alive. Templates made with CreateDetached stay silent,
// so the journal lines checked here come from clones.
class CloneTest : public testing_support::EngineFixture {};

// Held by shared_ptr in Window, so a clone is expected to share the same instance and not get a
// record of its own.
struct SharedSettings {
    int value = 0;
};

// Carries one field of each kind that cloning treats differently: inside and outside references, a
// shared pointer, a list, plain values and an event.
class Window : public Component {
public:
    Ref<SceneObject> title;          // inside the tree: remapped
    Ref<Recorder> closeButton;       // inside the tree: remapped
    Ref<SceneObject> outside;        // outside: kept
    std::shared_ptr<SharedSettings> settings;  // shared record
    std::vector<Ref<SceneObject>> items;
    int counter = 0;
    SceneEvent<> onClose;
    void Close() { ++closed; }
    int closed = 0;
};

}  // namespace

TEST_F(CloneTest, InsideReferencesPointAtTheClonesAndOutsideOnesStay) {
    auto& outside = SceneObject::Create("elsewhere");
    auto& tpl = SceneObject::CreateDetached("Wnd");
    auto& title = SceneObject::Create("Title", tpl);
    auto& close = SceneObject::Create("Close", tpl);
    auto& w = tpl.AddComponent<Window>();
    w.title = Ref<SceneObject>(title);
    w.closeButton = Ref<Recorder>(close.AddComponent<Recorder>("close"));
    w.outside = Ref<SceneObject>(outside);
    w.settings = std::make_shared<SharedSettings>();
    // Mixes an inside and an outside reference, so remapping has to be decided per element and not
    // per list.
    w.items = {Ref<SceneObject>(title), Ref<SceneObject>(outside)};
    w.counter = 7;
    // A binding names a target component and can be remapped to the clone. The listener added next
    // is an opaque callable and is not carried over.
    w.onClose.AddBinding(w, &Window::Close);
    w.onClose.AddListener([] { Journal::Write("listener"); });
    EXPECT_TRUE(Journal::Lines().empty()) << "a template gets no callbacks";

    SceneObject& clone = Instantiate(tpl);
    auto* cw = clone.GetComponent<Window>();
    ASSERT_NE(cw, nullptr);
    EXPECT_EQ(clone.Name(), "Wnd (Clone)");
    EXPECT_EQ(cw->counter, 7);
    EXPECT_EQ(cw->title.Get(), clone.Find("Title"));
    EXPECT_EQ(cw->closeButton.Get(), clone.Find("Close")->GetComponent<Recorder>());
    EXPECT_EQ(cw->outside.Get(), &outside);
    EXPECT_EQ(cw->items[0].Get(), clone.Find("Title"));
    EXPECT_EQ(cw->items[1].Get(), &outside);
    // Compares the pointers, so this proves sharing and not merely equal contents.
    EXPECT_EQ(cw->settings, w.settings);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"close.OnCreate", "close.OnEnable"}))
        << "created and enabled before Instantiate returns";

    cw->onClose.Invoke();
    // Window::Close runs on the clone's own Window; the zero count on the template below shows
    // that the target was remapped.
    EXPECT_EQ(cw->closed, 1) << "the binding follows the clone";
    EXPECT_EQ(w.closed, 0);
    EXPECT_EQ(cw->onClose.ListenerCount(), 0) << "listeners added by code are not copied";
}

TEST_F(CloneTest, PlacementUnderAParentOrAtAPose) {
    auto& tpl = SceneObject::CreateDetached("Thing");
    tpl.GetTransform().SetLocalPosition({1, 2, 3});
    auto& parent = SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    SceneObject& under = Instantiate(tpl, &parent);
    EXPECT_EQ(under.Parent(), &parent);
    // The template's local position is kept relative to the parent, so with the parent at x = 10
    // the clone stands at world x = 11.
    EXPECT_EQ(under.GetTransform().LocalPosition(), (Vector3{1, 2, 3}));
    // The pose overload replaces the template's own position (1, 2, 3) and leaves the clone
    // without a parent.
    SceneObject& placed = Instantiate(tpl, {5, 0, 5}, Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(placed.Parent(), nullptr);
    EXPECT_NEAR(placed.GetTransform().Position().x, 5, 1e-5);
    EXPECT_NEAR(placed.GetTransform().EulerAngles().y, 90, 1e-3);
}

TEST_F(CloneTest, InactiveTemplateCloneStaysInactiveUntilShown) {
    auto& tpl = SceneObject::CreateDetached("Hidden");
    tpl.AddComponent<Recorder>("H");
    // The clone copies this flag, which holds back both OnCreate and OnEnable until the clone
    // itself is activated.
    tpl.SetActive(false);
    SceneObject& clone = Instantiate(tpl);
    EXPECT_FALSE(clone.ActiveSelf());
    EXPECT_TRUE(Journal::Lines().empty());
    clone.SetActive(true);
    EXPECT_EQ(Journal::Lines(), (std::vector<std::string>{"H.OnCreate", "H.OnEnable"}));
}

TEST_F(CloneTest, ALiveObjectClonesWithItsCurrentState) {
    auto& live = SceneObject::Create("tile");
    auto& w = live.AddComponent<Window>();
    w.counter = 41;
    ++w.counter;
    // Passing a component clones its whole owner and returns the matching component of the copy;
    // the owner's name below confirms it.
    Window& copy = Instantiate(w);
    // The value at the time of the call is copied, 41 + 1, and not the initial 0.
    EXPECT_EQ(copy.counter, 42);
    EXPECT_NE(&copy, &w);
    EXPECT_EQ(copy.Owner().Name(), "tile (Clone)");
}
