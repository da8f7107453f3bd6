// The stage's breakable props meet the player's car: a crate on the stage breaks into
// fragments when the car is driven into it, with the stage's own physics and content.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/RaceManager.h"
#include "racingkit/race/Racer.h"
#include "tests/game/stage/StageFixture.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

class StagePropsTest : public stage_test::StageFixture {};

/// The first live object of the stage's "Props" whose name starts with `prefix`.
SceneObject* StageProp(const std::string& prefix) {
    SceneObject* props = engine::FindByName("Props");
    if (!props) return nullptr;
    for (int i = 0; i < props->ChildCount(); ++i) {
        SceneObject* p = props->GetChild(i);
        if (p->Name().rfind(prefix, 0) == 0 && p->ActiveSelf()) return p;
    }
    return nullptr;
}

TEST_F(StagePropsTest, TheCarDrivenIntoACrateOnTheStageBreaksIt) {
    RaceManager& race = PlayStage(1, 0);
    Seconds(1.0f);  // the props settle
    SceneObject* crate = StageProp("Crate");
    ASSERT_NE(crate, nullptr) << "the stage places crates";
    const std::string name = crate->Name();
    ASSERT_TRUE(race.Player());
    SceneObject& car = race.Player()->Owner();
    auto* body = car.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);

    // Put the car 6 m before the crate, facing it, and send it in at 12 m/s.
    const Vector3 target = crate->GetTransform().Position();
    const Vector3 start = target + Vector3(0, 0.6f, -6.0f);
    car.GetTransform().SetPositionAndRotation(start, engine::Quaternion::Identity);
    body->SetVelocity({0, 0, 12.0f});
    body->SetAngularVelocity({});

    EXPECT_TRUE(RunUntil([&] { return !crate->ActiveSelf(); }, 3.0f)) << "the crate still stands";
    SceneObject* fragments = engine::FindByName(name + "Fragments");
    ASSERT_NE(fragments, nullptr);
    EXPECT_GE(fragments->ChildCount(), 2);
    EXPECT_EQ(fragments->GetChild(0)->Name(), "Fragment0");
}

}  // namespace
