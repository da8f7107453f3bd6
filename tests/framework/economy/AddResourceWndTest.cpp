// The resource offer window: the message's defaults, the default fill, the exchange line with
// and without icons, the buttons through the dispatcher (video, exchange, close with its
// fade), CloseEnable off, one window per process, and a missing template.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/UiContent.h"
#include "engine/base/TextForm.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "framework/economy/AddResourceWnd.h"
#include "tests/framework/economy/EconomyFixture.h"

namespace {

using namespace engine;
using namespace ZEM::ResourceFrame;
using Lines = std::vector<std::string>;

// Opens offers in the single resource window, taps its buttons and checks what is visible and
// which of the offer's actions ran. A tap goes through the event dispatcher to the button, and a
// reward tap goes on through the ad adapter, so the constructor sets up both. Actions append a
// word to a shared list, which makes their order and number part of each check. Fades advance only
// as a test steps frames, so closing is checked frame by frame.
class AddResourceWndTest : public economy_test::EconomyFixture {
protected:
    AddResourceWndTest() {
        StartAds();
        BuildEventSystem();
    }
    // The word is captured by value because the action runs long after this call returns; the list
    // is reached through the fixture.
    AddResourceMessage::Action Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
    /// An offer whose actions write into `calls`.
    AddResourceMessage Noting(AddResourceMessage m = AddResourceMessage("体力不足", "观看视频获得体力")) {
        m.rewardAction = Note("reward");
        m.ExChangeAction = Note("exchange");
        m.CancelAction = Note("cancel");
        m.ShowAction = Note("show");
        m.HideAction = Note("hide");
        return m;
    }
    // Dereferences the instance without a check, so call it only once a window exists; Shown tests
    // the instance first for that reason.
    static AddResourceWnd& Wnd() { return *AddResourceWnd::instance; }
    // Looks at the whole parent chain, so a part that is itself active still counts as hidden when
    // an ancestor is off. Shown looks at the window's own flag instead.
    static bool Visible(const Ref<Button>& b) { return b->Owner().ActiveInHierarchy(); }
    static bool Visible(const Ref<Label>& l) { return l->Owner().ActiveInHierarchy(); }
    static bool Visible(const Ref<Image>& i) { return i->Owner().ActiveInHierarchy(); }
    static bool Shown() { return AddResourceWnd::instance && Wnd().Owner().ActiveSelf(); }

    Lines calls;
};

TEST_F(AddResourceWndTest, TheMessageDefaultsAndTheDefaultFill) {
    const AddResourceMessage m;
    EXPECT_EQ(m.Id, 101);
    EXPECT_EQ(m.Title, "提示");
    EXPECT_EQ(m.Content, "提示内容");
    EXPECT_TRUE(m.BtnShow);
    EXPECT_FALSE(m.CloseBtnEnable);
    EXPECT_TRUE(m.CloseEnable);
    EXPECT_EQ(m.RewardText, "获取");
    EXPECT_EQ(m.ExchangeText, "确认兑换");
    EXPECT_EQ(m.CancelText, "关闭");
    EXPECT_FALSE(m.ExchangeShow);
    EXPECT_EQ(m.ResourceTypeExChangeFrom, ResourceType::Coin);
    EXPECT_EQ(m.ResourceTypeExChangeTo, ResourceType::Power);
    EXPECT_EQ(m.ExChangeFromNum, 500.0f);
    EXPECT_EQ(m.ExChangeToNum, 1.0f);
    // Joined with "or", so a single action set by default is enough to fail the check.
    EXPECT_FALSE(m.rewardAction || m.ExChangeAction || m.CancelAction || m.ShowAction || m.HideAction);
    EXPECT_FALSE(m.ConfirmVideo);
    const AddResourceMessage titled("兑换", "用金币兑换体力");
    EXPECT_EQ(titled.Title, "兑换");
    EXPECT_EQ(titled.Content, "用金币兑换体力");
    EXPECT_EQ(titled.Id, 101);
    EXPECT_TRUE(titled.CloseEnable);

    AddResourceWnd::Open();
    ASSERT_TRUE(Shown());
    AddResourceWnd& w = Wnd();
    EXPECT_EQ(w.Owner().GetScene(), &engine->SurvivorScene()) << "made from the template, kept across loads";
    EXPECT_EQ(w.titleText->Text(), "提示");
    EXPECT_EQ(w.contentText->Text(), "提示内容");
    EXPECT_EQ(w.rewardText->Text(), "获取");
    EXPECT_EQ(w.cancelText->Text(), "关闭");
    EXPECT_EQ(w.exchangeText->Text(), "确认兑换");
    EXPECT_TRUE(Visible(w.rewardAddBtn));
    EXPECT_TRUE(Visible(w.cancelBtn));
    EXPECT_FALSE(Visible(w.exchangeBtn));
    EXPECT_FALSE(w.exchangeInfo->ActiveSelf());
    EXPECT_TRUE(log.Contains("兑换信息显示状态:False"));
    EXPECT_TRUE(w.closeEnable);
    EXPECT_EQ(w.ThisGroup()->Alpha(), 1.0f);

    // Separates the two switches: the exchange line follows ExchangeShow alone, while the exchange
    // button needs both flags.
    AddResourceMessage quiet = Noting();
    quiet.BtnShow = false;
    quiet.ExchangeShow = true;
    // Fills the window while it is already open, so an offer can replace another without a close
    // in between.
    w.ShowWnd(quiet);
    EXPECT_EQ(calls, Lines{"show"});
    EXPECT_FALSE(Visible(w.rewardAddBtn));
    EXPECT_FALSE(Visible(w.cancelBtn));
    EXPECT_FALSE(Visible(w.exchangeBtn)) << "the exchange button needs BtnShow too";
    EXPECT_TRUE(w.exchangeInfo->ActiveSelf());
    EXPECT_TRUE(log.Contains("兑换信息显示状态:True"));
}

TEST_F(AddResourceWndTest, TheExchangeLineShowsIconsWhenBothLoadAndNamesOtherwise) {
    EXPECT_EQ(AddResourceWnd::GetResourceTypeString(ResourceType::Power), "体力");
    EXPECT_EQ(AddResourceWnd::GetResourceTypeString(ResourceType::Coin), "金币");
    // A value outside the named resources must still give a text, since the third case below
    // displays it.
    EXPECT_EQ(AddResourceWnd::GetResourceTypeString(static_cast<ResourceType>(7)), "未知资源");
    EXPECT_EQ(ToText(ResourceType::Coin), "Coin");

    struct Case {
        const char* what;
        bool icons;  ///< the two sprites are registered
        ResourceType to;
        // The amounts are floats but print without padding: 500 becomes "500", while 2.5 and 0.125
        // keep their decimals.
        float fromNum, toNum;
        const char* fromText;
        const char* toText;
        const char* toName;
    } cases[] = {
        {"without icons", false, ResourceType::Power, 500, 1, " - 500", " + 1", "体力"},
        {"gold to stamina with icons", true, ResourceType::Power, 500, 1, " - 500", " + 1", "体力"},
        {"an unknown resource has no icon", true, static_cast<ResourceType>(7), 2.5f, 0.125f, " - 2.5", " + 0.125",
         "未知资源"},
    };
    // The icons are registered only from the second case on (a loaded one stays loaded).
    Resources::ClearRegistrations();
    // Clearing also dropped the window's template, so it is registered again here with the UI
    // content; only the icons are left out.
    content::RegisterUiContent();
    Resources::RegisterTemplate("UI/Wnd/AddResourceWnd", content::BuildAddResourceWnd);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.icons) content::RegisterResourceIcons();
        // Without this, the missing-icon messages of the first case would still be in the log and
        // fail the second case.
        log.Clear();

        AddResourceMessage m("兑换", "用金币兑换体力");
        m.ExchangeShow = true;
        m.ResourceTypeExChangeTo = c.to;
        m.ExChangeFromNum = c.fromNum;
        m.ExChangeToNum = c.toNum;
        AddResourceWnd::Open(m);
        ASSERT_TRUE(Shown());
        AddResourceWnd& w = Wnd();
        EXPECT_TRUE(w.exchangeInfo->ActiveSelf());
        EXPECT_TRUE(Visible(w.exchangeBtn));
        // The two sides switch together. In the third case the coin icon loads but resource 7 has
        // none, so both sides fall back to names.
        const bool both = c.icons && c.to != static_cast<ResourceType>(7);
        EXPECT_EQ(Visible(w.resourceTypeIconExChangeFrom), both);
        EXPECT_EQ(Visible(w.resourceTypeIconExChangeTo), both);
        EXPECT_EQ(Visible(w.resourceTypeNameExChangeFrom), !both);
        EXPECT_EQ(Visible(w.resourceTypeNameExChangeTo), !both);
        // The name labels are filled even when the icons hide them, so these checks hold in every
        // case.
        EXPECT_EQ(w.resourceTypeNameExChangeFrom->Text(), "金币");
        EXPECT_EQ(w.resourceTypeNameExChangeTo->Text(), c.toName);
        EXPECT_EQ(w.resourceTypeNumExChangeFrom->Text(), c.fromText);
        EXPECT_EQ(w.resourceTypeNumExChangeTo->Text(), c.toText);
        if (both) {
            EXPECT_EQ(w.resourceTypeIconExChangeFrom->GetSprite(), Resources::Load<Sprite>("Icons/CoinSprite"));
            EXPECT_EQ(w.resourceTypeIconExChangeTo->GetSprite(), Resources::Load<Sprite>("Icons/PowerSprite"));
            EXPECT_FALSE(log.Contains("没有找到资源类型图标"));
        } else {
            EXPECT_EQ(log.Contains("没有找到资源类型图标:Coin"), !c.icons);
            // The first case expects a message for Coin and one for Power, so a failed first
            // lookup must not skip the second. An unnamed resource is logged by its number, 7.
            EXPECT_TRUE(log.Contains(c.icons ? "没有找到资源类型图标:7" : "没有找到资源类型图标:Power"));
        }
        // Closes without a fade so the next case can open at once; that case must then undo
        // whatever visibility this one left.
        w.CloseWndImmediate();
    }
}

TEST_F(AddResourceWndTest, TheButtonsRunTheOffersActionsAndCloseFadesOut) {
    AddResourceMessage m = Noting();
    m.ExchangeShow = true;
    AddResourceWnd::Open(m);
    AddResourceWnd& w = Wnd();
    EXPECT_EQ(calls, Lines{"show"});

    calls.clear();
    Tap(*w.rewardAddBtn);
    EXPECT_EQ(log.Count("请求调用激励视频"), 1);
    Tap(*w.exchangeBtn);
    EXPECT_EQ(calls, (Lines{"reward", "exchange"})) << "the Editor adapter pays at once";
    EXPECT_TRUE(Shown());

    calls.clear();
    Tap(*w.cancelBtn);
    EXPECT_EQ(calls, Lines{"cancel"}) << "the fade has begun; hideAction comes at its end";
    EXPECT_TRUE(w.isFading);
    // The first step of the fade, 0.05, has already been taken when the tap returns.
    EXPECT_NEAR(w.ThisGroup()->Alpha(), 0.95f, 1e-5f);
    Tap(*w.cancelBtn);  // a second tap while it fades starts no second fade
    // The cancel action has no guard against repeats: it runs once per tap, even though only one
    // fade is running.
    EXPECT_EQ(calls, (Lines{"cancel", "cancel"}));
    // Stops one frame short of the end, so the next single step pins the exact frame on which
    // hideAction runs.
    Step(17);
    EXPECT_EQ(calls.size(), 2u);
    Step();  // the 18th frame: at 0.1
    EXPECT_EQ(calls, (Lines{"cancel", "cancel", "hide"}));
    EXPECT_TRUE(Shown()) << "hidden one frame after hideAction";
    Step();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(w.isFading);
    // Leaves time for a second fade to finish, had the second tap started one; it would have added
    // another "hide".
    Step(30);
    EXPECT_EQ(calls.size(), 3u);

    // Open again: the hidden window is reused and shown at full opacity.
    calls.clear();
    AddResourceWnd::Open(Noting());
    EXPECT_EQ(&Wnd(), &w);
    EXPECT_TRUE(Shown());
    // The fade left the group nearly transparent, so opening has to restore the opacity or the
    // reused window would be almost invisible.
    EXPECT_EQ(w.ThisGroup()->Alpha(), 1.0f);
    // Runs hideAction and hides the window within the call, with no frames stepped in between.
    w.CloseWndImmediate();
    EXPECT_EQ(calls, (Lines{"show", "hide"}));
    EXPECT_FALSE(Shown());
}

TEST_F(AddResourceWndTest, WithCloseEnableOffTheCloseButtonRunsItsActionButTheWindowStays) {
    AddResourceMessage m = Noting();
    m.CloseEnable = false;
    AddResourceWnd::Open(m);
    AddResourceWnd& w = Wnd();
    calls.clear();
    Tap(*w.cancelBtn);
    EXPECT_EQ(calls, Lines{"cancel"});
    // Forty frames are well past the nineteen or so a fade needs, so a close that had started
    // would be seen here.
    Step(40);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(w.ThisGroup()->Alpha(), 1.0f);
    // Calling the method directly is refused as well, so the rule does not depend on the button.
    w.CloseWnd();
    Step(40);
    EXPECT_TRUE(Shown());
    // The immediate close ignores CloseEnable, and it adds "hide" but no further "cancel".
    w.CloseWndImmediate();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(calls, (Lines{"cancel", "hide"}));
}

TEST_F(AddResourceWndTest, ASecondWindowDestroysItselfAndTheFirstStaysInUse) {
    // The first call builds the window from its template; later calls must return that same
    // object.
    AddResourceWnd* first = AddResourceWnd::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Owner().GetScene(), &engine->SurvivorScene());
    EXPECT_EQ(AddResourceWnd::Instance(), first);

    // Instantiating the template directly goes around Instance, which would have returned the
    // existing window.
    Ref<SceneObject> second = Instantiate(*Resources::Load<SceneObject>("UI/Wnd/AddResourceWnd"));
    ASSERT_TRUE(second);
    // Checked before any frame passes: the newcomer must not take over the static reference, even
    // while it is still alive.
    EXPECT_EQ(AddResourceWnd::instance.Get(), first);
    AddResourceWnd::Open(Noting());
    EXPECT_EQ(calls, Lines{"show"});
    EXPECT_TRUE(first->Owner().ActiveSelf()) << "the offer goes to the window in use";
    Step();
    EXPECT_FALSE(second) << "destroyed at the end of the frame";
    EXPECT_EQ(AddResourceWnd::instance.Get(), first);

    // A scene load keeps the window.
    engine->SetBuildList({{"Menu", [] {}}, {"Stage", [] {}}});
    engine->LoadScene(1);
    // The load is given a frame to take effect before the window is looked up again.
    Step();
    ASSERT_TRUE(AddResourceWnd::instance);
    EXPECT_EQ(AddResourceWnd::Instance(), first);
}

TEST_F(AddResourceWndTest, WithoutTheTemplateOpenAndInstanceLogAndDoNothing) {
    // No window has been made yet in this test, so both calls below have to go to the missing
    // template.
    Resources::ClearRegistrations();
    EXPECT_EQ(AddResourceWnd::Instance(), nullptr);
    AddResourceWnd::Open(Noting());
    // One message from Instance and one from Open.
    EXPECT_EQ(log.Count("UI/Wnd/AddResourceWnd 没有找到"), 2);
    // Not even showAction runs when there is no window to show the offer.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(FindObjectOfType<AddResourceWnd>(), nullptr);
}

}  // namespace
