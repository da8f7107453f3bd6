/*
 * Starts the Game scene from a fixed random seed and gives tests the live car, its texture and
 * freshly placed objects. The car is searched for on every call, so a reference to it must be
 * fetched again after a scene load.
 */
#include "tests/demo/RoadRunFixture.h"

#include <gtest/gtest.h>

#include "content/demo/DemoContent.h"
#include "engine/base/Random.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"

namespace demo_test {

void RoadRunFixture::SetUp() {
    engine::Random::InitState(7);
    content::RegisterDemoContent();
    engine->SetBuildList(content::DemoScenes());
    engine->LoadSceneNow(engine->BuildIndexOf("Game"));
    Steps(2);
}

CarController& RoadRunFixture::Car() {
    auto* car = engine::FindObjectOfType<CarController>();
    EXPECT_NE(car, nullptr);
    return *car;
}

engine::Texture& RoadRunFixture::CarTexture() { return *Car().renderer->SharedMaterial()->MainTexture(); }

engine::SceneObject& RoadRunFixture::PlaceAhead(std::string_view path, float ahead) {
    const auto* prefab = engine::Resources::Load<engine::SceneObject>(path);
    EXPECT_NE(prefab, nullptr) << path;
    // Ahead means world +X, whichever way the car is turned.
    const engine::Vector3 at = Car().GetTransform().Position() + engine::Vector3(ahead, 0.0f, 0.0f);
    return engine::Instantiate(*prefab, at, prefab->GetTransform().Rotation());
}

void RoadRunFixture::Load(std::string_view scene) {
    engine->LoadScene(scene);
    Steps(2);
    // Checked only after the frames have run, because LoadScene leaves the switch to a later
    // frame.
    ASSERT_EQ(engine->ActiveScene().Name(), scene);
}

}  // namespace demo_test
