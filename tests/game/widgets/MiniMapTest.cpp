// The two minimaps: the player at the centre, the fleeing vehicle placed by its offset (world
// x and z onto map x and y) and held to the map's radius, both markers turned against their
// vehicle's heading; a map without a fleeing vehicle hides its marker; after a Mode 11 car
// change the square map follows the new car and the circular one keeps the old.

#include <gtest/gtest.h>

#include <vector>

#include "engine/base/ProcessState.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/stage/ModeHooks.h"
#include "game/stage/widgets/MiniMapWnd.h"
#include "game/stage/widgets/MiniMapWnd_Square.h"
#include "racingkit/ui/KitWidgets.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
namespace w = racingkit::widgets;

class MiniMapTest : public testing_support::EngineFixture {
protected:
    MiniMapTest() {
        Device::SetScreenSize(1280, 720);
        canvas = &SceneObject::Create("Canvas");
        w::MakeScreenCanvas(*canvas, 0);
    }

    /// A map of `size` canvas units, built inactive and then started.
    template <class Map>
    Map& MakeMap(Vector2 size, float scale) {
        SceneObject& o = w::Box(*canvas, "Map", w::At({0.5f, 0.5f}, {}, size));
        o.SetActive(false);
        auto& map = o.AddComponent<Map>();
        map.miniMapBackground = &o.AddComponent<Image>();
        map.aiIcon = &w::Panel(o, "AiIcon", w::At({0.5f, 0.5f}, {}, {20, 20}), Color::White);
        map.playerIcon = &w::Panel(o, "PlayerIcon", w::At({0.5f, 0.5f}, {}, {20, 20}), Color::White);
        map.mapScale = scale;
        o.SetActive(true);
        return map;
    }

    static SceneObject& Vehicle(const char* tag, Vector3 at, float yaw) {
        SceneObject& o = SceneObject::Create(tag);
        o.SetTag(tag);
        o.GetTransform().SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
        return o;
    }

    static Vector2 Placed(const Image& icon) { return icon.GetComponent<RectTransform>()->AnchoredPosition(); }
    static float Turned(const Image& icon) { return icon.GetTransform().LocalEulerAngles().z; }

    SceneObject* canvas = nullptr;
};

TEST_F(MiniMapTest, PlacesThePlayerAndTheFleeingVehicleAndClampsAtTheEdge) {
    struct Case {
        const char* name;
        Vector3 player;
        Vector3 ai;
        float scale;
        Vector2 expected;  ///< on the 200-unit circular map (radius 100)
    };
    const std::vector<Case> cases{
        {"inside", {10, 0, 10}, {40, 0, 50}, 1.0f, {30, 40}},
        {"scaled", {0, 0, 0}, {-20, 5, 10}, 2.0f, {-40, 20}},
        {"300 away: on the rim", {0, 0, 0}, {300, 0, 0}, 1.0f, {100, 0}},
        {"far on a diagonal", {5, 0, 5}, {-295, 0, -395}, 1.0f, {-60, -80}},
        {"on the player", {7, 0, 7}, {7, 3, 7}, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        ProcessState::ResetAll();
        engine = std::make_unique<Engine>();
        Device::SetScreenSize(1280, 720);
        canvas = &SceneObject::Create("Canvas");
        w::MakeScreenCanvas(*canvas, 0);
        SceneObject& player = Vehicle("Player", c.player, 30);
        SceneObject& ai = Vehicle("AviodAI", c.ai, 250);
        auto& round = MakeMap<MiniMapWnd>({200, 200}, c.scale);
        auto& square = MakeMap<MiniMapWnd_Square>({260, 200}, c.scale);  // radius 100 as well
        Step(2);
        EXPECT_EQ(round.player.Get(), &player);
        EXPECT_EQ(round.ai.Get(), &ai);
        EXPECT_FLOAT_EQ(round.mapRadius, 100.0f);
        EXPECT_FLOAT_EQ(square.mapRadius, 100.0f);
        for (MiniMap* map : std::vector<MiniMap*>{&round, &square}) {
            EXPECT_NEAR(Placed(*map->aiIcon).x, c.expected.x, 1e-3f);
            EXPECT_NEAR(Placed(*map->aiIcon).y, c.expected.y, 1e-3f);
            EXPECT_EQ(Placed(*map->playerIcon), Vector2::Zero);
            EXPECT_NEAR(Turned(*map->playerIcon), 330.0f, 0.01f);  // minus the yaw of 30
            EXPECT_NEAR(Turned(*map->aiIcon), 110.0f, 0.01f);      // minus the yaw of 250
            EXPECT_TRUE(map->aiIcon->Owner().ActiveSelf());
        }
    }
}

TEST_F(MiniMapTest, WithoutAFleeingVehicleTheMarkerIsHiddenUntilOneAppears) {
    Vehicle("Player", {0, 0, 0}, 0);
    auto& map = MakeMap<MiniMapWnd>({200, 200}, 1.0f);
    map.aiIcon->GetComponent<RectTransform>()->SetAnchoredPosition({3, 4});
    Step(3);
    EXPECT_FALSE(map.aiIcon->Owner().ActiveSelf());
    EXPECT_EQ(Placed(*map.aiIcon), Vector2(3, 4));  // never moved
    Vehicle("AviodAI", {0, 0, 50}, 0);              // a fugitive spawned later
    Step(1);
    EXPECT_TRUE(map.aiIcon->Owner().ActiveSelf());
    EXPECT_EQ(Placed(*map.aiIcon), Vector2(0, 50));
}

TEST_F(MiniMapTest, AfterAMode11CarChangeOnlyTheSquareMapFollowsTheNewCar) {
    SceneObject& first = Vehicle("Player", {0, 0, 0}, 0);
    Vehicle("AviodAI", {0, 0, 40}, 0);
    auto& round = MakeMap<MiniMapWnd>({200, 200}, 1.0f);
    auto& square = MakeMap<MiniMapWnd_Square>({200, 200}, 1.0f);
    Step(1);
    SceneObject& next = Vehicle("Player", {0, 0, 20}, 0);
    DefaultModeHooks::state.carSelected.Invoke(next.GetTransform());
    Step(1);
    EXPECT_EQ(square.player.Get(), &next);
    EXPECT_EQ(Placed(*square.aiIcon), Vector2(0, 20));
    EXPECT_EQ(round.player.Get(), &first);
    EXPECT_EQ(Placed(*round.aiIcon), Vector2(0, 40));
}

}  // namespace
