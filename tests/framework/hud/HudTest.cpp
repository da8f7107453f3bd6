// The HUD dialog: the button-less dialog's auto-close on the game clock, the button handlers'
// order and flags, the scales, reuse by title and by queue head, life across scene loads, the
// missing templates, and the rewarded-video button built on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ui/templates/HudTemplates.h"
#include "framework/ui/templates/UiBuild.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/ui/GroupOpacity.h"
#include "framework/ui/HUDMgr.h"
#include "framework/ui/HUDShowBtn.h"
#include "tests/framework/adplacement/AdUiFixture.h"

namespace {

using namespace engine;
using namespace ZEM;
using Lines = std::vector<std::string>;

// Shows dialogs through HUDMgr::ShowHUD and lets the messages' actions write into `calls`, so the
// content and order of that list tell which handlers ran and when. Tests that go through several
// rounds clear it before the tap or close they check.
class HudTest : public adui_test::AdUiFixture {
protected:
    HudTest() { uikit_test::BuildUiScene(); }

    // The text is copied into the action, which may run many frames later; the fixture is held by
    // pointer, so the action must not run after the test has ended.
    HUDMessage::Action Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    /// A note that also says whether the window of `title` was visible when it ran.
    HUDMessage::Action NoteVisibility(std::string what, std::string title) {
        // The window is looked up when the action runs, not when it is made, so the note can be
        // created before ShowHUD has filed the window.
        return [this, what, title] { calls.push_back(what + (Visible(Window(title)) ? " shown" : " hidden")); };
    }
    // The key is the title a window was filed under, which may differ from the one it shows after
    // reuse; an unknown title gives null.
    static HUDWnd* Window(const std::string& title) {
        auto it = HUDMgr::PromptWndDict.find(title);
        return it == HUDMgr::PromptWndDict.end() ? nullptr : it->second.Get();
    }
    static bool Visible(const HUDWnd* w) { return w && w->Owner().ActiveSelf(); }
    static bool Shown(const Ref<Button>& b) { return b->Owner().ActiveSelf(); }
    /// A dialog with buttons whose actions write into `calls`.
    HUDMessage Asking(const std::string& title) {
        HUDMessage m(title, "要重新开始吗");
        m.BtnShow = true;
        m.ConfirmAction = Note("confirm");
        m.CancelAction = Note("cancel");
        m.HideAction = Note("hide");
        return m;
    }

    Lines calls;
};

TEST_F(HudTest, ButtonlessDialogClosesAfterOneAndAHalfGameSecondsAndWaitsWhileTimeStands) {
    HUDMessage m("游戏胜利", "获得 500 金币");
    m.ShowAction = NoteVisibility("show", "游戏胜利");
    m.HideAction = NoteVisibility("hide", "游戏胜利");
    HUDWnd* w = HUDMgr::ShowHUD(m);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w, Window("游戏胜利"));
    EXPECT_TRUE(Visible(w));
    EXPECT_EQ(w->titleText->Text(), "游戏胜利");
    EXPECT_EQ(w->contentText->Text(), "获得 500 金币");
    // Without BtnShow there is no button to answer with, so the dialog depends on closing by
    // itself.
    for (const auto* b : {&w->closeBtn, &w->middleBtn, &w->confirmBtn, &w->cancleBtn}) EXPECT_FALSE(Shown(*b));
    EXPECT_EQ(calls, Lines{"show shown"}) << "ShowAction runs once the window is shown";
    ASSERT_TRUE(HUDMgr::hudParent);
    EXPECT_EQ(&w->Owner().Root(), HUDMgr::hudParent.Get());
    EXPECT_EQ(HUDMgr::hudParent->GetScene(), &engine->SurvivorScene());

    Time::SetTimeScale(0.0f);  // the kit's pause: game time stands, so does the auto-close
    // 300 frames are 5 s of real time, more than three times the 1.5 s delay.
    Step(300);
    EXPECT_TRUE(Visible(w));
    Time::SetTimeScale(1.0f);
    Step(88);  // 1.47 s of game time
    EXPECT_TRUE(Visible(w));
    EXPECT_EQ(calls.size(), 1u);
    // 91 frames of running game time in all, 1.517 s, just past the delay.
    Step(3);
    EXPECT_FALSE(Visible(w));
    EXPECT_EQ(calls, (Lines{"show shown", "hide hidden"})) << "hidden first, then HideAction";
    // Long enough for a second auto-close to show up if the first had left its timer running.
    Step(200);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(HudTest, ConfirmAndCancelCloseFirstUnlessTheMessageSaysOtherwise) {
    struct Case {
        bool confirm;  ///< which button is tapped: confirm, else cancel
        bool closeFirst;
        // What `calls` must hold after the tap: closing first puts HideAction ahead of the
        // button's own action, and not closing leaves it out.
        Lines expected;
        bool visibleAfter;
    } cases[] = {
        {true, true, {"hide", "confirm"}, false},
        {true, false, {"confirm"}, true},
        {false, true, {"hide", "cancel"}, false},
        {false, false, {"cancel"}, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A title of its own keeps a case from finding the previous dialog by title, though a
        // hidden window at the head of the queue may still be taken again.
        const std::string title = "重新开始" + std::to_string(n++);
        HUDMessage m = Asking(title);
        m.ConfirmText = "下一关";
        m.CancelText = "退出";
        m.CloseOnConfirm = c.closeFirst;
        m.CloseOnCancel = c.closeFirst;
        HUDWnd* w = HUDMgr::ShowHUD(m);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->confirmText->Text(), "下一关");
        EXPECT_EQ(w->cancelText->Text(), "退出");
        // Closing the previous case's window at the end of the loop may have noted "hide"; that
        // must not count here.
        calls.clear();
        Tap(c.confirm ? *w->confirmBtn : *w->cancleBtn);
        EXPECT_EQ(calls, c.expected) << title;
        EXPECT_EQ(Visible(w), c.visibleAfter) << title;
        // 120 frames are 2 s, past the 1.5 s after which a button-less dialog would close.
        Step(120);
        EXPECT_EQ(Visible(w), c.visibleAfter) << title << ": a dialog with buttons never closes by itself";
        // The cases that do not close first leave their dialog open; hiding it lets the next case
        // start with none on the screen.
        if (Visible(w)) w->CloseWnd();
    }
}

TEST_F(HudTest, WithCloseEnableOffOnlyTheImmediateCloseAndTheFadeHideTheWindow) {
    HUDMessage quiet("提示", "稍候");
    quiet.CloseEnable = false;
    quiet.HideAction = Note("hide");
    HUDWnd* w = HUDMgr::ShowHUD(quiet);
    Step(120);
    EXPECT_TRUE(Visible(w)) << "the auto-close does nothing";
    EXPECT_TRUE(calls.empty());

    HUDMessage asking = Asking("提示");
    asking.CloseEnable = false;
    // The title is the same, so the window is refilled in place and takes the new actions; the
    // earlier HideAction is replaced without running.
    ASSERT_EQ(HUDMgr::ShowHUD(asking), w);
    Tap(*w->confirmBtn);
    Tap(*w->cancleBtn);
    EXPECT_EQ(calls, (Lines{"confirm", "cancel"})) << "the actions still run";
    EXPECT_TRUE(Visible(w));

    calls.clear();
    asking.HideAction = NoteVisibility("hide", "提示");
    HUDMgr::ShowHUD(asking);
    // Unlike the auto-close and the buttons, this path ignores CloseEnable, and it runs HideAction
    // while the window is still visible.
    w->CloseWndImmediate();
    EXPECT_EQ(calls, Lines{"hide shown"}) << "HideAction first, then hidden";
    EXPECT_FALSE(Visible(w));

    calls.clear();
    HUDMgr::ShowHUD(asking);
    // The routine runs to its first wait inside this call, so one step of 0.05 is already taken;
    // 17 more steps of that size lead from 0.95 to 0.1.
    w->StartRoutine(w->OnHideAnimation());
    EXPECT_NEAR(w->ThisGroup()->Alpha(), 0.95f, 1e-5f);
    Step(17);
    EXPECT_LE(w->ThisGroup()->Alpha(), 0.1f);
    EXPECT_TRUE(calls.empty());
    Step();  // the 18th frame of the fade
    EXPECT_EQ(calls, Lines{"hide shown"});
    // The window is hidden one frame after HideAction has run.
    Step();
    EXPECT_FALSE(Visible(w));
    EXPECT_FALSE(w->isFading);

    // A refill brings the window back at full opacity.
    HUDMgr::ShowHUD(asking);
    EXPECT_TRUE(Visible(w));
    EXPECT_EQ(w->ThisGroup()->Alpha(), 1.0f);
}

TEST_F(HudTest, ButtonsAndBadgeFollowTheMessageAndTheCloseButtonNeedsCloseBtnEnable) {
    // The first row asks for the middle button with BtnShow off, to show that BtnShow overrules
    // it; the second has a close button that is visible but does not react.
    struct Case {
        bool btnShow, middle, video, closeEnabled;
    } cases[] = {
        {false, true, false, true},
        {true, false, false, false},
        {true, true, true, true},
    };
    for (const auto& c : cases) {
        HUDMessage m = Asking("商店");
        m.BtnShow = c.btnShow;
        m.MiddleBtnShow = c.middle;
        m.ConfirmVideo = c.video;
        m.CloseBtnEnable = c.closeEnabled;
        HUDWnd* w = HUDMgr::ShowHUD(m);
        const std::string what = std::to_string(c.btnShow) + std::to_string(c.middle) + std::to_string(c.video);
        EXPECT_EQ(Shown(w->closeBtn), c.btnShow) << what;
        EXPECT_EQ(Shown(w->confirmBtn), c.btnShow) << what;
        EXPECT_EQ(Shown(w->cancleBtn), c.btnShow) << what;
        EXPECT_EQ(Shown(w->middleBtn), c.btnShow && c.middle) << what;
        EXPECT_EQ(w->videoImg->Owner().ActiveSelf(), c.video) << what;
        if (!c.btnShow) {
            // This case has nothing to tap, so the dialog is closed from code instead of waiting
            // for the auto-close.
            w->CloseWnd();
            continue;
        }
        calls.clear();
        Tap(*w->closeBtn);
        EXPECT_EQ(Visible(w), !c.closeEnabled) << what << ": a close button that is off swallows the tap";
        EXPECT_EQ(calls, c.closeEnabled ? Lines{"hide"} : Lines{}) << what;
        if (c.middle) {
            // The close button has just hidden the window, so it must be shown again before the
            // middle button can be tapped.
            HUDMgr::ShowHUD(m);
            calls.clear();
            Tap(*w->middleBtn);
            EXPECT_FALSE(Visible(w));
            EXPECT_EQ(calls, Lines{"hide"}) << "the middle button closes; its own action is never filled";
        }
        // Still open in the case where the close button is off.
        if (Visible(w)) w->CloseWnd();
    }
}

TEST_F(HudTest, ScaleSetsTheWindowsSizeByHalves) {
    struct Case {
        Scale scale;
        float factor;
    } cases[] = {{Scale::Small, 0.5f}, {Scale::Middle, 1.0f}, {Scale::Big, 1.5f}};
    for (const auto& c : cases) {
        HUDMessage m = Asking("尺寸");
        m.Scale = c.scale;
        // One title means one window through the three rounds, so the scale has to be set and not
        // multiplied onto the last one: multiplying would give 0.5, 0.5 and 0.75.
        HUDWnd* w = HUDMgr::ShowHUD(m);
        EXPECT_EQ(w->GetTransform().LocalScale(), Vector3(c.factor, c.factor, c.factor));
        EXPECT_EQ(w->scale, c.scale);
        // The panel is 640 canvas units wide; the HUD canvas maps a 1280×720 screen 1:1.
        auto corners = w->Owner().GetComponent<RectTransform>()->ScreenCorners();
        // Corners 0 and 2 are opposite ones, so their x distance is the width: 320, 640 and 960
        // units.
        EXPECT_NEAR(corners[2].x - corners[0].x, 640.0f * c.factor, 1e-3f);
        EXPECT_NEAR((corners[0].x + corners[2].x) * 0.5f, 640.0f, 1e-3f) << "scaled about the centre";
        w->CloseWnd();
    }
}

TEST_F(HudTest, WindowsAreReusedByTitleWhileShownAndByTheQueueHeadOnceHidden) {
    HUDWnd* a = HUDMgr::ShowHUD(Asking("A"));
    HUDMessage again = Asking("A");
    again.Content = "second";
    EXPECT_EQ(HUDMgr::ShowHUD(again), a);
    EXPECT_EQ(HUDMgr::hudParent->ChildCount(), 1);
    EXPECT_EQ(a->contentText->Text(), "second");

    HUDWnd* b = HUDMgr::ShowHUD(Asking("B"));
    ASSERT_NE(a, b);
    EXPECT_GT(b->Owner().GetSiblingIndex(), a->Owner().GetSiblingIndex());
    // Both dialogs take the same place, so b covers the confirm button of a and the ray has to end
    // on b.
    auto hit = EventDispatcher::Raycast(uikit_test::CenterOf(*a->confirmBtn));
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->object->IsChildOf(b->Owner())) << "the newer dialog lies on top";

    a->CloseWnd();
    HUDWnd* c = HUDMgr::ShowHUD(Asking("C"));
    EXPECT_EQ(c, a) << "the hidden head of the queue is taken for any title";
    EXPECT_EQ(a->titleText->Text(), "C");
    EXPECT_EQ(a->Owner().GetSiblingIndex(), 1) << "and brought to the front";
    // Taking a from the head removed it from the queue and did not put it back, so b is the head
    // now.
    ASSERT_EQ(HUDMgr::promptQueue.size(), 1u);
    EXPECT_EQ(HUDMgr::promptQueue.front().Get(), b);
    EXPECT_EQ(HUDMgr::ShowHUD(Asking("A")), a) << "it is still remembered under its first title";
    EXPECT_EQ(HUDMgr::hudParent->ChildCount(), 2);

    // A window destroyed by someone else counts as absent: its title gets a new one, and the
    // queue goes on from the next window.
    DestroyImmediate(b->Owner());
    HUDWnd* fresh = HUDMgr::ShowHUD(Asking("B"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(Visible(fresh));
    EXPECT_EQ(Window("B"), fresh);
    fresh->CloseWnd();
    // a is visible and b is destroyed, so the search for a hidden window has to get past b to
    // reach `fresh`.
    EXPECT_EQ(HUDMgr::ShowHUD(Asking("D")), fresh);
}

TEST_F(HudTest, ContainerAndWindowsLiveOnAcrossSceneLoads) {
    engine->SetBuildList({{"stage", [] { uikit_test::BuildUiScene(); }}, {"menu", [] { uikit_test::BuildUiScene(); }}});
    HUDMessage summary("金币", "+500");
    summary.HideAction = Note("hide");
    HUDWnd* w = HUDMgr::ShowHUD(summary);
    // A Ref tells whether the window was destroyed; the raw pointer w could not.
    Ref<HUDWnd> kept = w;
    Ref<SceneObject> container = HUDMgr::hudParent;
    Step(30);
    engine->LoadScene(1);
    Step();
    ASSERT_EQ(engine->ActiveScene().Name(), "menu");
    ASSERT_TRUE(kept);
    EXPECT_TRUE(Visible(w));
    // 30 + 1 + 62 = 93 frames, 1.55 s since the dialog was shown. A delay restarted by the load
    // would stand at about 1.05 s and the window would still be visible.
    Step(62);
    EXPECT_FALSE(Visible(w)) << "the auto-close went on through the load";
    EXPECT_EQ(calls, Lines{"hide"});

    EXPECT_EQ(HUDMgr::ShowHUD(Asking("金币")), w);
    EXPECT_EQ(HUDMgr::hudParent, container);
    int containers = 0;
    // Each comparison adds 0 or 1, so the sum counts the roots that bear the container's name.
    for (SceneObject* root : engine->SurvivorScene().Roots()) containers += root->Name() == container->Name();
    EXPECT_EQ(containers, 1) << "one container for the process";
    calls.clear();
    Tap(*w->confirmBtn);
    EXPECT_EQ(calls, (Lines{"hide", "confirm"})) << "clickable in the new scene";
}

TEST_F(HudTest, RefillingCancelsTheAutoCloseOfTheEarlierMessage) {
    HUDMessage quick("提示", "first");
    quick.HideAction = Note("first hide");
    HUDWnd* w = HUDMgr::ShowHUD(quick);
    Step(60);
    HUDMessage asking = Asking("提示");
    asking.HideAction = Note("second hide");
    ASSERT_EQ(HUDMgr::ShowHUD(asking), w);
    // 2 s have passed since the first fill, so its auto-close would have struck at 1.5 s had the
    // refill not cancelled it.
    Step(60);
    EXPECT_TRUE(Visible(w)) << "the question stays until it is answered";
    EXPECT_TRUE(calls.empty());

    HUDMessage last("提示", "third");
    last.HideAction = Note("third hide");
    HUDMgr::ShowHUD(last);
    Step(85);
    EXPECT_TRUE(Visible(w)) << "1.5 s counted from the latest fill";
    Step(6);
    EXPECT_FALSE(Visible(w));
    // The hide actions of both earlier messages were dropped at the refills, neither run then nor
    // later.
    EXPECT_EQ(calls, Lines{"third hide"});
}

TEST_F(HudTest, MissingTemplatesAreReportedAndNothingRuns) {
    Resources::ClearRegistrations();
    HUDMessage m("提示", "x");
    m.ShowAction = Note("show");
    EXPECT_EQ(HUDMgr::ShowHUD(m), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有获取到 HUD 预制体"));

    // With the window's template back, ShowHUD gets as far as the parent, whose absence has an
    // error of its own.
    Resources::RegisterTemplate("UI/Wnd/HUDWnd", ZEM::BuildHUDWnd);
    // Cleared so that the check for the first error's absence looks at the second attempt alone.
    log.Clear();
    EXPECT_EQ(HUDMgr::ShowHUD(m), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "没有获取到 HUD Parent")) << log.Dump();
    EXPECT_FALSE(log.Contains("没有获取到 HUD 预制体"));
    EXPECT_TRUE(calls.empty());
    // A missing parent must not leave a half-made window behind.
    EXPECT_TRUE(FindObjectsOfType<HUDWnd>().empty());

    Resources::RegisterTemplate("UI/Wnd/HUDParent", ZEM::BuildHUDParent);
    EXPECT_NE(HUDMgr::ShowHUD(m), nullptr);
    EXPECT_EQ(calls, Lines{"show"});
}

TEST_F(HudTest, ShowBtnOffersTheVideoAndPaysThroughItsEvent) {
    WriteAsset(Params());  // an editor build: the video pays at once
    SceneObject& canvas = *FindByName("Canvas");
    // Makes two buttons that differ in name, place and, further down, in whether rewardEvent has a
    // listener; the listener decides whether confirming asks for a video.
    auto make = [&](const char* name, float x) -> HUDShowBtn& {
        SceneObject& o = ZEM::ui_build::Child(canvas, name, ZEM::ui_build::Centered({x, -250}, {200, 80}));
        ZEM::ui_build::AddImage(o, Color::White);
        o.AddComponent<Button>();
        return o.AddComponent<HUDShowBtn>();
    };
    HUDShowBtn& unlock = make("UnlockBtn", -300.0f);
    unlock.rewardEvent.AddListener(Note("reward"));
    HUDShowBtn& idle = make("IdleBtn", 300.0f);
    Step();

    Tap(*unlock.btn);
    HUDWnd* w = unlock.hudwnd.Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->titleText->Text(), "提示");
    EXPECT_EQ(w->contentText->Text(), "要观看视频解锁角色吗");
    EXPECT_EQ(w->confirmText->Text(), "观看");
    EXPECT_EQ(w->cancelText->Text(), "取消");
    EXPECT_TRUE(Shown(w->closeBtn));
    // The close button is visible but does not react, so the player has to choose between confirm
    // and cancel.
    EXPECT_FALSE(w->closeBtn->Interactable());
    Tap(*w->confirmBtn);
    EXPECT_EQ(Requests("激励视频 - 当前RewardVideoId===RewardVideoId"), 1) << log.Dump();
    EXPECT_EQ(calls, Lines{"reward"});
    EXPECT_FALSE(Visible(w));

    Tap(*unlock.btn);
    EXPECT_EQ(unlock.hudwnd.Get(), w) << "the same message reuses the window";
    Tap(*w->cancleBtn);
    EXPECT_FALSE(Visible(w));
    EXPECT_TRUE(log.Contains("取消观看视频"));
    // Still the one reward from the first round: cancelling pays nothing.
    EXPECT_EQ(calls, Lines{"reward"});

    Tap(*idle.btn);
    ASSERT_TRUE(idle.hudwnd);
    Tap(*idle.hudwnd->confirmBtn);
    // The count still stands at the one request made by the unlock button.
    EXPECT_EQ(Requests("激励视频"), 1) << "nothing to pay out: no video is asked for";
}

}  // namespace
