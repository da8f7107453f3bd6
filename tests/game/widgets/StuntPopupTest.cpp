// The stunt pop-up: an entry finds its two labels among its children, SetStunt of the stage
// UI root shows a stunt's name and time, released entries collect in the window's queue, and
// a root without its window says so.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/stage/widgets/CustomUI.h"
#include "game/stage/widgets/StuntData.h"
#include "game/stage/widgets/StuntWnd.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

class StuntPopupTest : public testing_support::EngineFixture {};

TEST_F(StuntPopupTest, ShowsTheStuntsNameThroughTheStageUI) {
    SceneObject& root = SceneObject::Create("CustomUI");
    root.SetActive(false);
    SceneObject& window = SceneObject::Create("StuntWnd", root);
    auto& wnd = window.AddComponent<StuntWnd>();
    SceneObject& entry = SceneObject::Create("StuntData", window);
    auto& name = SceneObject::Create("StuntNameText", entry).AddComponent<Label>();
    auto& time = SceneObject::Create("StuntTimeText", entry).AddComponent<Label>();
    auto& data = entry.AddComponent<StuntData>();
    data.stuntWnd = &wnd;
    wnd.stuntData = &data;
    auto& ui = root.AddComponent<CustomUI>();
    ui.stuntWnd = &wnd;
    root.SetActive(true);

    EXPECT_EQ(CustomUI::Instance.Get(), &ui);
    EXPECT_EQ(data.stuntNameText.Get(), &name);
    EXPECT_EQ(data.stuntTimeText.Get(), &time);
    CustomUI::Instance->SetStunt("Flip x2", "");
    EXPECT_EQ(name.Text(), "Flip x2");
    EXPECT_EQ(time.Text(), "");
    wnd.SetStunt("Drift 1,250", "1.5s");
    EXPECT_EQ(name.Text(), "Drift 1,250");
    EXPECT_EQ(time.Text(), "1.5s");

    data.OnRealse();
    ASSERT_EQ(wnd.stuntDataQueue.size(), 1u);
    EXPECT_EQ(wnd.stuntDataQueue.front().Get(), &data);
    EXPECT_FALSE(log.Contains("初始化失败"));
}

TEST_F(StuntPopupTest, ARootWithoutItsWindowLogsTheError) {
    SceneObject::Create("CustomUI").AddComponent<CustomUI>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "CustomUI初始化失败"));
    CustomUI::Instance->SetStunt("Jump 400", "");  // nothing to show it in: nothing happens
}

}  // namespace
