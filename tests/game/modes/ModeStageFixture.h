#pragma once
// The game as it ships, headless, with Modes 10 and 11 in it: the stage spine's fixture (the
// standard modules) with every content registration of the game and its build list (start,
// menu, stage), the stage completed by the mode content, and the mode rules joined to the
// stage. Frames are 1/60 s, as the game's autoplay loop runs them.
//
// Dialogs records, frame by frame, each prompt or HUD dialog the first time it shows with a
// title, with what the player sees and what is stored at that moment.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "tests/game/stage/StageFixture.h"

namespace modes_test {

/// A dialog as it first showed.
struct SeenDialog {
    std::string content;
    std::string confirm;       ///< confirm caption, empty when its buttons are hidden
    float gameTime = 0.0f;
    int goldStored = 0;        ///< "Currency" then
    int levelStored = 0;       ///< "CurrentModeLevel" then
    bool stageLive = false;    ///< the stage it closed was still loaded
};

class Dialogs {
public:
    /// Notes the prompts and HUD dialogs on screen now.
    void Look();
    bool Seen(const std::string& title) const { return seen_.count(title) != 0; }
    const SeenDialog& operator[](const std::string& title) const { return seen_.at(title); }

private:
    std::map<std::string, SeenDialog> seen_;
};

class ModeStageFixture : public stage_test::StageFixture {
protected:
    static constexpr int kMaxSeconds = 240;

    ModeStageFixture();
    ~ModeStageFixture() override;

    /// The bot's command line (after the program name).
    static AutoplayOptions Options(std::vector<const char*> args);
    /// The game from the start scene under the bot until it quits (at most kMaxSeconds of game
    /// time), `eachFrame` after every frame; the bot's exit code.
    int Autoplay(const AutoplayOptions& options, const std::function<void()>& eachFrame = {});
    /// From now on the bot plays Modes 10 and 11 to their failure (what --fail asks).
    static void PlayToFail();

    /// The player's car of the live stage (asserting there is one).
    static engine::SceneObject& PlayerCar();
    /// Puts the player's car at a pose of the world, at rest.
    static void PlaceCar(engine::Vector3 position, float yaw);

    Dialogs dialogs;
};

}  // namespace modes_test
