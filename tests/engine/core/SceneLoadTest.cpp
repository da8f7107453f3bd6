// Scene loads: timing, what survives, singletons, asynchronous progress.
#include <gtest/gtest.h>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

namespace {

// The usual singleton: the first copy registers and survives loads; a later copy destroys itself.
class Manager : public Component {
public:
    // One pointer for the whole process, so it outlives each test's engine; it has to be null
    // before a test builds its first manager.
    static Manager* instance;
    void OnCreate() override {
        // The early return keeps a later copy from replacing the pointer or being kept across
        // loads. With the Start copy registered, the Stage copy takes this branch and only
        // destroys itself.
        if (instance && instance != this) {
            Destroy(Owner());
            return;
        }
        instance = this;
        KeepAcrossSceneLoads(Owner());
    }
    void OnDestroy() override {
        // The compare matters because a rejected copy is destroyed too; without it, that copy
        // would clear the pointer to the manager that survives.
        if (instance == this) instance = nullptr;
    }
    // Tells the copies apart: 1 is the one Start builds, 2 the one Stage builds.
    int generation = 0;
};
Manager* Manager::instance = nullptr;

// Sets up a build list of three scenes, index 0 Start, 1 Menu, 2 Stage. Nothing is loaded here;
// each test picks its own first scene, usually with LoadSceneNow, which does not wait for a frame.
class SceneLoadTest : public testing_support::EngineFixture {
protected:
    SceneLoadTest() {
        engine->SetBuildList({
            {"Start",
             [] {
                 auto& m = SceneObject::Create("manager");
                 m.AddComponent<Manager>().generation = 1;
                 SceneObject::Create("start-only").AddComponent<Recorder>("S");
             }},
            {"Menu", [] { SceneObject::Create("menu-only").AddComponent<Recorder>("M"); }},
            {"Stage",
             [] {
                 // Same object name and component as in Start, so loading Stage after Start yields
                 // a second Manager. Loaded on its own, Stage's manager is the first and
                 // registers.
                 SceneObject::Create("manager").AddComponent<Manager>().generation = 2;
                 SceneObject::Create("first").AddComponent<Recorder>("A");
                 SceneObject::Create("second").AddComponent<Recorder>("B");
             }},
        });
    }
    // Runs before the base fixture is torn down. A manager destroyed after this finds null in
    // OnDestroy and leaves it alone, and the next test's first manager can register.
    ~SceneLoadTest() override { Manager::instance = nullptr; }
};

}  // namespace

TEST_F(SceneLoadTest, LoadTakesEffectAtTheEndOfTheFrame) {
    engine->LoadSceneNow(0);
    // Only a request: the name and the objects checked next are still those of Start until Step
    // finishes the frame.
    SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start") << "code after the call still runs in the old scene";
    EXPECT_NE(FindByName("start-only"), nullptr);
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 1);
    EXPECT_EQ(FindByName("start-only"), nullptr);
    // The old scene ran its whole frame, then went.
    EXPECT_EQ(Journal::Only("S."), (Lines{"S.OnCreate", "S.OnEnable", "S.OnStart", "S.OnUpdate", "S.OnLateUpdate",
                                          "S.OnDisable", "S.OnDestroy"}));
}

TEST_F(SceneLoadTest, EveryObjectOfALoadedSceneIsCreatedBeforeAnyStarts) {
    engine->LoadSceneNow(2);
    // OnCreate and OnEnable run in pairs, object by object, within the load itself. OnStart is
    // missing because no frame has run yet. The manager leaves no lines, as it carries no
    // Recorder.
    EXPECT_EQ(Journal::Lines(), (Lines{"A.OnCreate", "A.OnEnable", "B.OnCreate", "B.OnEnable"}));
    Step();
    EXPECT_EQ(Journal::Only("A.OnStart").size(), 1u);
}

TEST_F(SceneLoadTest, SurvivorsKeepTheirStateAndALaterCopyDestroysItself) {
    engine->LoadSceneNow(0);
    Manager* first = Manager::instance;
    ASSERT_NE(first, nullptr);
    // A Ref turns false when its object is destroyed, which a raw pointer cannot show; this is how
    // survival is checked.
    Ref<Manager> firstRef(first);
    SceneManager::LoadScene("Stage");
    // The load takes effect at the end of the first frame. The second gives the Stage copy's own
    // Destroy a whole frame before managers are counted.
    Step(2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Stage");
    EXPECT_TRUE(firstRef);
    EXPECT_EQ(Manager::instance, first);
    EXPECT_EQ(first->generation, 1);
    EXPECT_EQ(FindObjectsOfType<Manager>().size(), 1u) << "the stage's own copy is gone";
    // A kept object is still its own root, but belongs to the survivor scene instead of the active
    // one.
    EXPECT_EQ(&first->Owner().Root(), &first->Owner());
    EXPECT_EQ(first->Owner().GetScene(), &engine->SurvivorScene());
}

TEST_F(SceneLoadTest, KeepingANonRootObjectIsRefused) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", parent);
    // The child has a parent, so the call logs a warning and leaves it in the active scene with
    // its parent.
    KeepAcrossSceneLoads(child);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Only root objects"));
    EXPECT_EQ(child.GetScene(), &engine->ActiveScene());
}

TEST_F(SceneLoadTest, ReloadingGivesFreshObjects) {
    engine->LoadSceneNow(1);
    Ref<SceneObject> old(FindByName("menu-only"));
    // The name is that of the scene already active; such a request is still a full reload. The old
    // Ref goes false while the same name finds a new object.
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
    Step();
    EXPECT_FALSE(old);
    EXPECT_NE(FindByName("menu-only"), nullptr);
}

TEST_F(SceneLoadTest, AsynchronousLoadReportsProgressOverSeveralFrames) {
    engine->LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(1);
    std::vector<float> seen;
    // The limit of 10 makes a stuck load fail the test instead of hanging it. Progress is read
    // before each Step, so the final 1.0 is never among the samples, and the last one may be at
    // most 0.9.
    for (int i = 0; i < 10 && !op->IsDone(); ++i) {
        seen.push_back(op->Progress());
        Step();
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    ASSERT_GE(seen.size(), 3u);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_LE(seen.back(), 0.9f);
}

TEST_F(SceneLoadTest, AsynchronousLoadWaitsForActivationWhenHeld) {
    engine->LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(1);
    op->allowSceneActivation = false;
    // Twice the frames the test above allows for a whole load, so only the held flag can explain
    // why it is unfinished. Progress waits at 0.9 meanwhile.
    Step(20);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    op->allowSceneActivation = true;
    // One frame is enough once the flag is set, as the load had nothing left but activation.
    Step();
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneLoadTest, UnknownScenesAreLoggedAndNothingChanges) {
    engine->LoadSceneNow(1);
    // The build list ends at index 2. A bad index and a bad name each log their own error, and
    // Menu stays active after the frame.
    SceneManager::LoadScene(7);
    SceneManager::LoadScene("Nowhere");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Menu");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere'"));
}
