/*
 * Steps the game under the bot one frame at a time and keeps a record of each dialog title's first
 * appearance. A run loads the first scene of the build list given in the constructor, starts the
 * bot, and looks for dialogs after every frame until the game asks to quit. Strategies registered
 * to fail would outlast the test, so the destructor installs the usual rules again.
 */
#include "tests/game/modes/ModeStageFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/prefs/Settings.h"
#include "framework/ui/HUDWnd.h"
#include "framework/ui/PromptWnd.h"
#include "game/modes/autoplay/Mode10Strategy.h"
#include "game/modes/autoplay/Mode11Strategy.h"
#include "game/modes/hooks/InstallModeRules.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/AutoplayBot.h"
#include "game/stage/autoplay/AutoplayStrategies.h"
#include "racingkit/race/Racer.h"
#include "tests/game/modes/GameBuildList.h"
#include "vehicle/VehicleBody.h"

namespace modes_test {

namespace {

std::string TextOf(const engine::Ref<engine::Label>& label) { return label ? label->Text() : std::string(); }

// The two window types name their confirm label and button differently, so the caller passes those
// in.
template <class Window>
void Note(std::map<std::string, SeenDialog>& seen, const Window& w, const engine::Ref<engine::Label>& confirmText,
          const engine::Ref<engine::Button>& confirmButton) {
    const std::string title = TextOf(w.titleText);
    // The first sighting wins: a later dialog with the same title changes nothing. A window whose
    // title is still empty is tried again at the next look.
    if (title.empty() || seen.count(title)) return;
    SeenDialog& d = seen[title];
    d.content = TextOf(w.contentText);
    // A hidden button leaves the caption empty even if its label still holds text.
    if (confirmButton && confirmButton->Owner().ActiveInHierarchy()) d.confirm = TextOf(confirmText);
    d.gameTime = engine::Time::GameTime();
    d.goldStored = engine::Settings::GetInt("Currency", 0);
    // The default of -1 tells "nothing stored" from level 0.
    d.levelStored = engine::Settings::GetInt("CurrentModeLevel", -1);
    d.stageLive = static_cast<bool>(RaceManager::instance);
}

}  // namespace

void Dialogs::Look() {
    for (const ZEM::PromptWnd* w : engine::FindObjectsOfType<ZEM::PromptWnd>())
        Note(seen_, *w, w->confirmBtnText, w->ConfirmBtn);
    for (const ZEM::HUDWnd* w : engine::FindObjectsOfType<ZEM::HUDWnd>()) Note(seen_, *w, w->confirmText, w->confirmBtn);
}

ModeStageFixture::ModeStageFixture() { engine->SetBuildList(GameBuildList()); }

ModeStageFixture::~ModeStageFixture() { InstallModeRules(); }  // the bot plays to win again

AutoplayOptions ModeStageFixture::Options(std::vector<const char*> args) {
    args.insert(args.begin(), "zem_game");
    return AutoplayOptions::Parse(static_cast<int>(args.size()), args.data());
}

int ModeStageFixture::Autoplay(const AutoplayOptions& options, const std::function<void()>& eachFrame) {
    // A bad option is recorded as a failure but does not end the run.
    EXPECT_TRUE(options.error.empty()) << options.error;
    engine->LoadSceneNow(0);
    AutoplayBot::Start(options);
    for (int frame = 0; !engine->QuitRequested(); ++frame) {
        // At 60 frames a second, 240 s is 14400 frames.
        if (frame > kMaxSeconds * 60) {
            ADD_FAILURE() << "the bot took more than " << kMaxSeconds << " s of game time";
            AutoplayBot::Interrupt();
            break;
        }
        Frames(1);
        // Looking comes before the callback, so a test's callback can already ask about a dialog
        // shown in this frame.
        dialogs.Look();
        if (eachFrame) eachFrame();
    }
    return AutoplayBot::ExitCode();
}

void ModeStageFixture::PlayToFail() {
    AutoplayStrategies::Register(GameContentModeEnum::Mode10, [] { return std::make_unique<Mode10Strategy>(true); });
    AutoplayStrategies::Register(GameContentModeEnum::Mode11, [] { return std::make_unique<Mode11Strategy>(true); });
}

engine::SceneObject& ModeStageFixture::PlayerCar() {
    RaceManager* race = RaceManager::instance.Get();
    racingkit::Racer* player = race ? race->Player() : nullptr;
    if (!player) {
        ADD_FAILURE() << "no player car in the stage";
        // The failure does not stop the test, so a reference must still be returned. This empty
        // object has no VehicleBody, so PlaceCar then moves nothing.
        return engine::SceneObject::Create("missing car");
    }
    return player->Owner();
}

void ModeStageFixture::PlaceCar(engine::Vector3 position, float yaw) {
    if (auto* body = PlayerCar().GetComponent<vehicle::VehicleBody>())
        body->Teleport(position, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

}  // namespace modes_test
