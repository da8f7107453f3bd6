/*
 * Runs each stage test on a headless engine with the game's own content and its three scenes,
 * without a window or a real process restart. Boot installs the modules and content on the current
 * engine, and both the constructor and Relaunch go through it. The helpers then load scenes by
 * build index, step frames until something holds, and tap controls by path. Settings reach a file
 * only after UseSettingsFile, and that file is what carries them across a Relaunch.
 */
#include "tests/game/stage/StageFixture.h"

#include <unistd.h>

#include "content/destruction/DestructionContent.h"
#include "content/economy/EconomyContent.h"
#include "content/menu/MenuContent.h"
#include "content/platform/PlatformContent.h"
#include "content/stage/StageContent.h"
#include "content/ui/UiContent.h"
#include "content/vehicles/VehicleContent.h"
#include "engine/base/ProcessState.h"
#include "engine/core/Device.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Settings.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/ControlTap.h"
#include "racingkit/race/Racer.h"

namespace stage_test {

namespace {

// Shared by the tests of one process, so each settings file gets its own name.
int counter = 0;

}  // namespace

StageFixture::StageFixture() { Boot(); }

// The modules were installed on the engine, so they go first. Process-wide state and template
// registrations outlive both and would leak into the next test if not cleared here.
StageFixture::~StageFixture() {
    modules.reset();
    engine.reset();
    engine::ProcessState::ResetAll();
    engine::Resources::ClearRegistrations();
    // A SQLite database may leave "-wal" and "-shm" files beside it; removing one that does not
    // exist is no error.
    if (!settingsFile_.empty())
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(settingsFile_.string() + suffix);
}

void StageFixture::Boot() {
    modules = std::make_unique<engine::StandardModules>(
        engine::InstallStandardModules(*engine, engine::StandardModuleOptions::Headless()));
    engine::Device::SetScreenSize(1280, 720);
    // Relaunch does not clear the registrations, so without this the content would be registered a
    // second time on top of the old.
    engine::Resources::ClearRegistrations();
    content::RegisterUiContent();
    content::RegisterPlatformContent();
    content::RegisterEconomyContent();
    content::RegisterDestructionContent();
    content::RegisterVehicleContent();
    content::RegisterStageContent();
    content::RegisterMenuContent();
    // The order is the scene index used throughout the tests: 0 start, 1 menu, 2 stage.
    engine->SetBuildList(
        {{"Start", content::BuildStartScene}, {"Menu", content::BuildMenuScene}, {"Stage", content::BuildStageScene}});
    // Empty on the first boot, since the constructor runs before a test can ask for a file; on a
    // relaunch it reopens the same one.
    if (!settingsFile_.empty()) engine::Settings::Open(settingsFile_.string());
}

void StageFixture::UseSettingsFile() {
    // The process id keeps test processes running side by side apart.
    settingsFile_ = std::filesystem::temp_directory_path() /
                    ("zem-stage-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".db");
    engine::Settings::Open(settingsFile_.string());
}

// Saves before tearing down, so the new engine finds the stored values. References to scene
// objects from before the call are dead afterwards.
void StageFixture::Relaunch() {
    engine::Settings::Save();
    modules.reset();
    engine.reset();
    engine::ProcessState::ResetAll();
    engine = std::make_unique<engine::Engine>();
    Boot();
}

// The limit is in frames, not game time, so the wait ends even when the time scale is 0. Adding
// 0.5 rounds to the nearest frame: at 1/60 s a frame, 1 s is 60 frames. A condition that already
// holds costs no frame.
bool StageFixture::RunUntil(const std::function<bool()>& done, float seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames && !done(); ++i) Frames(1);
    return done();
}

void StageFixture::Load(int index) {
    engine->LoadSceneNow(index);
    Frames(1);
}

int StageFixture::ActiveScene() const { return engine::SceneManager::ActiveSceneIndex(); }

RaceManager& StageFixture::PlayStage(int mode, int level, const std::string& vehicle) {
    // The keys have to be stored before the load, because the stage reads its mode, level and
    // vehicle from them.
    engine::Settings::SetInt("CurrentModeType", mode);
    engine::Settings::SetInt("CurrentModeLevel", level);
    engine::Settings::SetString("PlayerVehicle", vehicle);
    Load(2);
    RaceManager* race = RaceManager::instance.Get();
    EXPECT_NE(race, nullptr) << log.Dump();
    // The player's car may not be there after the first frame, so it gets up to a second to
    // appear.
    EXPECT_TRUE(RunUntil([&] { return race && race->Player(); }, 1.0f)) << log.Dump();
    return *race;
}

void StageFixture::Tap(const engine::SceneObject& control) {
    std::string why;
    EXPECT_TRUE(autoplay::TapObject(control, why)) << why;
}

engine::SceneObject& StageFixture::Part(const std::string& root, const std::string& path) {
    engine::SceneObject* top = engine::FindByName(root);
    // An empty path means the root object itself.
    engine::SceneObject* part = top ? (path.empty() ? top : top->Find(path)) : nullptr;
    if (!part) ADD_FAILURE() << "no " << root << "/" << path;
    return *part;
}

}  // namespace stage_test
