// Prompt windows: the auto-hiding prompt's timing, buttons, reuse by title and queue, the
// login form's listeners, and the failure path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/ui/PromptManager.h"
#include "framework/ui/PromptNoBtnWnd.h"
#include "tests/framework/ui/UiKitFixture.h"

namespace {

using namespace engine;
using namespace ZEM;
using uikit_test::BuildUiScene;

// Checks how prompt windows are shown, reused, faded and closed through PromptManager, whose
// dictionary, queue, template and parent are static and shared by all its calls. Callbacks append
// their names to one list, so a single comparison proves which ran, in what order and how often.
// Time moves only when a test steps frames, 60 to the second, which lets the waits and fades be
// checked frame by frame.
class PromptTest : public uikit_test::UiKitFixture {
protected:
    PromptTest() : parent(BuildUiScene()) {}

    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    // Uses find, as operator[] would add an entry and spoil the checks for an empty dictionary.
    // Null means either an unknown title or a window destroyed since it was entered.
    PromptWnd* Window(const std::string& title) {
        auto it = PromptManager::PromptWndDict.find(title);
        return it == PromptManager::PromptWndDict.end() ? nullptr : it->second.Get();
    }
    static bool Visible(const PromptWnd* w) { return w && w->Owner().ActiveSelf(); }
    static float Alpha(const PromptWnd* w) { return w->thisGroup->Alpha(); }

    SceneObject& parent;
    std::vector<std::string> calls;
};

TEST_F(PromptTest, ButtonlessPromptWaitsRealSecondsThenFadesOver18Frames) {
    Time::SetTimeScale(0.0f);  // real time, so a paused game does not stretch it
    PromptManager::SetPrompt("游戏结束", "再来一次", false, "", Note("callBack"), Note("confirm"), Note("fadeEnd"));
    PromptWnd* w = Window("游戏结束");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Visible(w));
    EXPECT_EQ(Alpha(w), 1.0f);
    EXPECT_FALSE(w->ConfirmBtn->Owner().ActiveSelf());
    EXPECT_EQ(w->titleText->Text(), "游戏结束");

    // The wait is 1.5 s, or 90 frames at 60 per second, so after 89 the prompt must still be
    // opaque.
    Step(89);
    EXPECT_EQ(Alpha(w), 1.0f);
    // Summed frame times can round to either side of 1.5 s, so the loop counts up to the first
    // fade step and the check allows one frame (0.025 s) of difference. The limit of 92 ends the
    // loop if no fade starts.
    int waited = 89;
    while (Alpha(w) == 1.0f && waited < 92) Step(), ++waited;
    EXPECT_NEAR(waited / 60.0f, 1.5f, 1.5f / 60.0f);
    EXPECT_NEAR(Alpha(w), 0.95f, 1e-5f);  // first of the fade's frames

    Step(16);
    // Each fade frame takes off 0.05: 17 of them leave 1 - 0.85 = 0.15.
    EXPECT_NEAR(Alpha(w), 0.15f, 1e-5f);
    Step();  // the 18th step of the fade: 0.1 or less
    EXPECT_LE(Alpha(w), 0.1f);
    EXPECT_TRUE(calls.empty());
    Step();  // checked after the frame's wait
    EXPECT_EQ(calls, std::vector<std::string>{"fadeEnd"});
    EXPECT_LE(Alpha(w), 0.1f);
    // fadeEnd runs one frame before the window is deactivated, so the callback still finds it
    // active.
    EXPECT_TRUE(Visible(w));
    Step();
    EXPECT_FALSE(Visible(w));
    // Ten more frames would expose a fade that keeps running and calls fadeEnd again.
    Step(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(PromptTest, ConfirmRunsCallbackFadeAndConfirmWhileCancelOnlyFades) {
    // The confirm callback reads isFading at the moment it runs, which pins the order at the
    // click: callBack, start of the fade, then confirm.
    PromptManager::SetPrompt(
        "胜利", "过关", true, "下一关", Note("callBack"),
        [this] { calls.push_back(Window("胜利")->isFading ? "confirm while fading" : "confirm"); }, Note("fadeEnd"));
    PromptWnd* w = Window("胜利");
    EXPECT_EQ(w->confirmBtnText->Text(), "下一关");
    // 200 frames are about 3.3 s, more than twice the wait after which a buttonless prompt hides.
    Step(200);
    EXPECT_TRUE(Visible(w));  // a prompt with buttons never hides by itself

    Tap(*w->ConfirmBtn);
    EXPECT_EQ(calls, (std::vector<std::string>{"callBack", "confirm while fading"}));
    Step(19);
    EXPECT_FALSE(Visible(w));

    calls.clear();
    PromptManager::SetPrompt("胜利", "再试", true, "重新开始", Note("callBack"), Note("confirm"), Note("fadeEnd"));
    EXPECT_TRUE(Visible(w));
    Tap(*w->CancleBtn);
    Step(19);
    EXPECT_FALSE(Visible(w));
    // fadeEnd is missing from the list as well: it belongs to the automatic hiding, not to a fade
    // started by the cancel button.
    EXPECT_TRUE(calls.empty());
}

TEST_F(PromptTest, WindowsAreReusedByTitleWhileShownAndByQueueHeadOnceHidden) {
    PromptManager::SetPrompt("A", "first", true, "", {}, {}, {});
    PromptWnd* a = Window("A");
    PromptManager::SetPrompt("A", "second", true, "", {}, Note("second confirm"), {});
    // The title is already in the dictionary, so the second call rewrites the shown window and
    // creates no other.
    EXPECT_EQ(parent.ChildCount(), 1);
    EXPECT_EQ(a->contentText->Text(), "second");

    PromptManager::SetPrompt("B", "other", true, "", {}, {}, {});
    PromptWnd* b = Window("B");
    ASSERT_NE(a, b);
    EXPECT_GT(b->Owner().GetSiblingIndex(), a->Owner().GetSiblingIndex());
    // Sibling order decides what is drawn on top; the raycast confirms that input agrees, since a
    // point at the centre of a's text lands in b.
    auto hit = EventDispatcher::Raycast(uikit_test::CenterOf(*a->contentText));
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->object->IsChildOf(b->Owner()));  // the newer window is on top

    a->ClosePromptWnd();
    Step(20);
    EXPECT_FALSE(Visible(a));
    // No window is titled "C", but the head of the queue, a, is hidden, so it is retitled and
    // shown instead of a third window being made.
    PromptManager::SetPrompt("C", "reused", true, "", {}, {}, {});
    EXPECT_TRUE(Visible(a));
    EXPECT_EQ(a->titleText->Text(), "C");
    EXPECT_EQ(a->Owner().GetSiblingIndex(), 1);  // brought to the front
    ASSERT_EQ(PromptManager::promptQueue.size(), 1u);
    EXPECT_EQ(PromptManager::promptQueue.front().Get(), b);  // a left the queue

    PromptManager::ClosePrompt();  // the head is b now
    Step(20);
    EXPECT_FALSE(Visible(b));
    // Reuse took a out of the queue without putting it back, so ClosePrompt, which looks only at
    // the head, no longer reaches it.
    EXPECT_TRUE(Visible(a));
    PromptManager::ClosePrompt();  // hidden head: nothing
    Step(2);
    EXPECT_FALSE(Visible(b));
    EXPECT_EQ(parent.ChildCount(), 2);
}

TEST_F(PromptTest, LoginFormRewiresConfirmCancelAndClose) {
    // The last argument selects the login form, where confirm runs both callBack and confirm. The
    // empty function before it is the cancel callback, so the cancel button is shown but has
    // nothing to run.
    PromptManager::SetPromptLogin("登录", "请登录", true, Note("callBack"), Note("confirm"), {}, true);
    PromptWnd* w = Window("登录");
    EXPECT_FALSE(w->closeBtn->Owner().ActiveSelf());
    EXPECT_TRUE(w->CancleBtn->Owner().ActiveSelf());
    Tap(*w->CancleBtn);  // its listeners were removed
    // 25 frames are more than a whole fade takes, so a window still visible was never told to
    // close.
    Step(25);
    EXPECT_TRUE(Visible(w));
    Tap(*w->ConfirmBtn);
    EXPECT_EQ(calls, (std::vector<std::string>{"callBack", "confirm"}));
    Step(20);
    EXPECT_FALSE(Visible(w));

    calls.clear();
    PromptManager::SetPromptLogin("登录", "请登录", true, Note("callBack"), Note("confirm"), {}, false);
    Tap(*w->ConfirmBtn);  // a non-login prompt of this form only confirms and stays
    Step(25);
    EXPECT_EQ(calls, std::vector<std::string>{"confirm"});
    EXPECT_TRUE(Visible(w));

    calls.clear();
    PromptManager::SetPromptLogin("登录", "请登录", true, {}, {}, Note("cancel"), false);
    EXPECT_TRUE(log.Contains("取消"));
    Tap(*w->CancleBtn);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});  // at the click, not at the fade's end
    Step(20);
    EXPECT_FALSE(Visible(w));

    // The normal form leaves the cancel listeners the login form installed.
    calls.clear();
    PromptManager::SetPrompt("登录", "again", true, "", {}, {}, {});
    Tap(*w->CancleBtn);
    EXPECT_EQ(calls, std::vector<std::string>{"cancel"});
}

TEST_F(PromptTest, MissingTemplateOrParentShowsNothing) {
    for (bool removeTemplate : {true, false}) {
        SCOPED_TRACE(removeTemplate ? "no template" : "no PromptParent");
        // The manager keeps the template and parent it has found; unless both are dropped, it
        // could go on using them and the failure would not occur.
        PromptManager::Prefab = nullptr;
        PromptManager::promptParent = nullptr;
        log.Clear();
        if (removeTemplate)
            Resources::ClearRegistrations();
        else
            parent.SetTag("Untagged");
        PromptManager::SetPrompt("T", "c", false, "", Note("callBack"), Note("confirm"), Note("fadeEnd"));
        // Runs past the 1.5 s wait and the fade, so a callback that fired late would still be
        // caught.
        Step(200);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "没有获取到 Prompt 预制体"));
        EXPECT_TRUE(PromptManager::PromptWndDict.empty());
        EXPECT_TRUE(calls.empty());
        // Restores the templates removed in the first pass, so that the second fails for the
        // missing parent alone.
        ZEM::RegisterUiKitTemplates();
    }
}

TEST_F(PromptTest, AfterASceneChangeANewWindowGoesUnderTheNewParent) {
    engine->SetBuildList({{"One", [] { BuildUiScene(); }}, {"Two", [] { BuildUiScene(); }}});
    engine->LoadSceneNow(0);
    PromptManager::SetPrompt("A", "one", true, "", {}, {}, {});
    engine->LoadScene(1);
    Step();
    EXPECT_EQ(Window("A"), nullptr);  // destroyed with its scene

    PromptManager::SetPrompt("A", "two", true, "", {}, {}, {});
    PromptWnd* w = Window("A");
    ASSERT_NE(w, nullptr);
    // Looked up by tag because each scene builds its own "PromptParent"; a parent remembered from
    // the first scene would be gone.
    EXPECT_EQ(w->Owner().Parent(), FindWithTag("PromptParent"));
    EXPECT_EQ(PromptManager::promptQueue.front().Get(), nullptr);  // the dead head stays
    // The head is a destroyed window and ClosePrompt does not skip past it, so the live window
    // behind it stays open.
    PromptManager::ClosePrompt();
    Step(20);
    EXPECT_TRUE(Visible(w));
}

TEST_F(PromptTest, ButtonlessTwinHidesAtOnceFromButtonsAndFadesOnlyWhenAutoHiding) {
    auto& o = SceneObject::Create("NoBtn", parent);
    auto& group = o.AddComponent<GroupOpacity>();
    auto& w = o.AddComponent<PromptNoBtnWnd>();
    // Assigned by hand because this object is put together in code rather than from a template.
    w.thisGroup = &group;

    w.SetPrompt("提示", "x", true, Note("callBack"), Note("confirm"), Note("fadeEnd"));
    w.ClosePromptWnd();
    Step();
    EXPECT_FALSE(o.ActiveSelf());
    // Opacity is still full after hiding, which proves that no fade ran when the prompt had
    // buttons.
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_TRUE(log.Contains("OnHideAnimation"));

    w.SetPrompt("提示", "x", false, {}, {}, Note("fadeEnd"));
    // Passes the 1.5 s wait. The 17 frames after it stop inside the fade, and three more cover its
    // end, the callback and the hiding.
    Advance(1.5f);
    Step(17);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_LT(group.Alpha(), 1.0f);  // this one fades
    Step(3);
    EXPECT_EQ(calls, std::vector<std::string>{"fadeEnd"});
    EXPECT_FALSE(o.ActiveSelf());
}

}  // namespace
