// Code events and content bindings.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneEvent.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Raises events and looks at which handlers ran and in what order. Event holds subscriptions made
// in code, as callables or as an object with a member function. SceneEvent adds bindings to a
// component method, given by pointer or by name, which are kept apart from its code listeners.
// Destroyed targets, changes during a raise and throwing handlers must not disturb the remaining
// handlers.
class EventTest : public testing_support::EngineFixture {};

class Listener : public Component {
public:
    void OnCar(int id) { seen.push_back(id); }
    void Count() { ++count; }
    // AddBinding with a string resolves the method through these names.
    template <class Table>
    static void DescribeMethods(Table& t) {
        t.Add("Count", &Listener::Count);
        t.Add("OnCar", &Listener::OnCar);
    }
    std::vector<int> seen;
    int count = 0;
};

}  // namespace

TEST_F(EventTest, DestroyedSubscribersAreSkippedAndDropped) {
    Event<int> carSelected;
    auto& a = SceneObject::Create("a").AddComponent<Listener>();
    auto& b = SceneObject::Create("b").AddComponent<Listener>();
    carSelected.Add(&a, &Listener::OnCar);
    carSelected.Add(&b, &Listener::OnCar);
    Destroy(b.Owner());
    // Destroy only queues the object; the end of this frame removes it, and then the subscription
    // counts as dead.
    Step();
    carSelected.Invoke(3);
    EXPECT_EQ(a.seen, (std::vector<int>{3}));
    // The dead entry is gone from the list itself, not merely passed over by the raise.
    EXPECT_EQ(carSelected.Count(), 1);
}

TEST_F(EventTest, AddAndRemoveWhileRaisingAreSafe) {
    Event<> e;
    std::vector<std::string> trace;
    SubscriptionId second = 0;
    // The handler captures the id by reference because it is assigned only after this subscription
    // has been added.
    e.Add([&] {
        trace.push_back("first");
        e.Remove(second);
        e.Add([&] { trace.push_back("late"); });
    });
    second = e.Add([&] { trace.push_back("second"); });
    e.Invoke();
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "second"})) << "the raise walks a snapshot";
    trace.clear();
    e.Invoke();
    // The first handler adds another late entry during this raise too, but the snapshot holds only
    // the one from the raise before. Removing the same id a second time has no effect.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventTest, MemberSubscriptionIsRemovedLikeItWasAdded) {
    Event<int> e;
    auto& a = SceneObject::Create("a").AddComponent<Listener>();
    e.Add(&a, &Listener::OnCar);
    // The object and method pair identifies the subscription, so no id has to be kept.
    e.Remove(&a, &Listener::OnCar);
    e.Invoke(1);
    EXPECT_TRUE(a.seen.empty());
    EXPECT_FALSE(e.HasSubscribers());
}

TEST_F(EventTest, RemoveAllListenersKeepsContentBindings) {
    auto& l = SceneObject::Create("l").AddComponent<Listener>();
    SceneEvent<> click;
    click.AddBinding(l, "Count");
    int code = 0;
    click.AddListener([&] { ++code; });
    click.Invoke();
    click.RemoveAllListeners();
    click.Invoke();
    // The binding ran in both raises, the code listener only in the one before the removal.
    EXPECT_EQ(l.count, 2);
    EXPECT_EQ(code, 1);
}

TEST_F(EventTest, BindingWithAConstantArgumentAndAThrowingHandler) {
    auto& l = SceneObject::Create("l").AddComponent<Listener>();
    SceneEvent<> start;
    // The event carries no arguments, so the binding stores the 5 and passes it to OnCar on each
    // raise.
    start.AddBinding(l, &Listener::OnCar, 5);
    start.AddListener([] { throw std::runtime_error("handler failed"); });
    start.AddBinding(l, "OnCar", 6);
    start.Invoke();
    // Both bindings ran in the order they were added, and the exception from the listener did not
    // leave Invoke.
    EXPECT_EQ(l.seen, (std::vector<int>{5, 6}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "handler failed"));
}
