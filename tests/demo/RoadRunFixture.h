#pragma once
// The road run loaded by name in a headless engine with the game's modules, its random
// stream seeded, frames of one physics step each; and helpers to put figures and obstacles
// where the car will meet them.

#include <string_view>

#include "demo/CarController.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/render/Texture.h"
#include "tests/support/StandardEngineFixture.h"

namespace demo_test {

class RoadRunFixture : public testing_support::StandardEngineFixture {
protected:
    void SetUp() override;

    /// Frames of one fixed step (0.02 s) each.
    void Steps(int frames) { Step(frames, 0.02f); }
    CarController& Car();
    engine::Texture& CarTexture();
    /// A copy of the template at `path` standing `ahead` metres in front of the car's centre.
    engine::SceneObject& PlaceAhead(std::string_view path, float ahead);
    /// Loads a scene by name and runs the frame that switches to it.
    void Load(std::string_view scene);
};

}  // namespace demo_test
