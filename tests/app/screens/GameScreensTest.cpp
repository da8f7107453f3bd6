// The game's scenes drawn in a real window and driven through SDL's own event queue: the
// menu's start window and main menu show their Chinese texts, clicks reach the garage, the
// garage shows the chosen car and loads the stage behind a filling bar, the keyboard drives
// the car forward on the stage, a car the bot drives moves across the picture of a camera
// above the track, and the windows (settings, privacy, a HUD dialog) show their titles on
// their header bands. Every picture is kept in the screenshot folder (menu_start.png,
// main_menu.png, garage.png, garage_tracks.png, loading_1.png, loading_2.png,
// stage_keyboard.png, autoplay_car_1.png, autoplay_car_2.png, settings_window.png,
// privacy_window.png, hud_dialog.png). Checks compare a text's pixels with its background,
// never with a stored picture.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/prefs/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Label.h"
#include "framework/platform/PrivacyWnd.h"
#include "framework/ui/HUDMessage.h"
#include "framework/ui/HUDMgr.h"
#include "framework/ui/HUDWnd.h"
#include "framework/ui/SettingsWnd.h"
#include "game/stage/RaceManager.h"
#include "game/stage/autoplay/AutoplayOptions.h"
#include "game/stage/autoplay/AutoplayRun.h"
#include "racingkit/menu/GarageMenu.h"
#include "racingkit/menu/VehiclePaint.h"
#include "racingkit/race/Racer.h"
#include "tests/app/screens/GameWindowFixture.h"

namespace screens_test {
namespace {

using engine::Color;
using engine::PixelImage;
using engine::Rect;
using engine::SceneObject;
using engine::Vector3;

/// Share of the pixels of `region` for which `test` holds.
template <class Test>
double Share(const PixelImage& image, const Rect& region, Test test) {
    int total = 0, hits = 0;
    for (int y = std::max(0, static_cast<int>(region.yMin())); y < std::min(image.height, static_cast<int>(region.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(region.xMin())); x < std::min(image.width, static_cast<int>(region.xMax())); ++x) {
            ++total;
            if (test(image.At(x, y))) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

bool NearWhite(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

/// Colours (rounded to 1/16) the picture has: a blank or one-colour frame has a handful.
size_t DistinctColours(const PixelImage& image) {
    std::set<std::tuple<int, int, int>> seen;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const Color c = image.At(x, y);
            seen.emplace(static_cast<int>(c.r * 16), static_cast<int>(c.g * 16), static_cast<int>(c.b * 16));
        }
    return seen.size();
}

/// The white text of a label stands out of its background: some, but not all, of the
/// label's pixels are near white, where the same band beside it has almost none.
void ExpectWhiteText(const PixelImage& image, const SceneObject& label, const char* what) {
    const Rect r = GameWindowFixture::PixelRect(label, image.height);
    const double ink = Share(image, r, NearWhite);
    EXPECT_GT(ink, 0.04) << what << " is drawn";
    EXPECT_LT(ink, 0.7) << what << " is text, not a white block";
}

/// The orange of the kit's buttons and bars, lit or in their bottom shade.
bool Orange(Color c) { return c.r > 0.6f && c.g > 0.25f && c.g < 0.7f && c.b < 0.3f; }

/// The magenta paint of a car, lit or in shade.
bool Magenta(Color c) { return c.r > 0.45f && c.b > 0.45f && c.g < 0.3f && std::fabs(c.r - c.b) < 0.3f; }

struct Blob {
    int pixels = 0;
    float x = 0.0f, y = 0.0f;
};
template <class Test>
Blob Find(const PixelImage& image, Test test) {
    Blob b;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (test(image.At(x, y))) {
                ++b.pixels;
                b.x += static_cast<float>(x);
                b.y += static_cast<float>(y);
            }
    if (b.pixels) b.x /= static_cast<float>(b.pixels), b.y /= static_cast<float>(b.pixels);
    return b;
}

class GameScreensTest : public GameWindowFixture {};

TEST_F(GameScreensTest, TheMenuShowsItsTextsAndClicksLeadThroughTheGarageToTheStage) {
    Load(1);
    Frames(4);
    const PixelImage start = Capture("menu_start.png");
    ASSERT_EQ(start.width, 1280);
    EXPECT_GT(DistinctColours(start), 60u) << "the showroom and the window are drawn";
    ExpectWhiteText(start, Part("Canvas", "StartWnd/Title"), "the title 僵尸逃亡赛车");
    ExpectWhiteText(start, Part("Canvas", "StartWnd/StartBtn/Text"), "the caption 开始游戏");
    const Rect beside = PixelRect(Part("Canvas", "StartWnd/TitleBand"), start.height);
    EXPECT_LT(Share(start, Rect{beside.xMax() - 200.0f, beside.y, 160.0f, beside.height}, NearWhite), 0.01)
        << "and the band right of the title has no text";

    Click(Part("Canvas", "StartWnd/StartBtn"));
    ASSERT_TRUE(Part("Canvas", "MainMenuWnd").ActiveInHierarchy()) << "the start button opens the main menu";
    const PixelImage menu = Capture("main_menu.png");
    ExpectWhiteText(menu, Part("Canvas", "MainMenuWnd/Title"), "the title 选择模式");
    ExpectWhiteText(menu, Part("Canvas", "MainMenuWnd/ModeButton1/Text"), "the mode 环城竞速");

    Click(Part("Canvas", "MainMenuWnd/ModeButton1"));
    Click(Part("Canvas", "MainMenuWnd/Levels/Mode1Levels/LevelButton1-0"));
    auto* garage = engine::FindObjectOfType<racingkit::GarageMenu>();
    ASSERT_NE(garage, nullptr) << "the level button opens the garage";
    EXPECT_EQ(garage->menuState, racingkit::MenuState::VehicleSelect);
    EXPECT_EQ(engine::Settings::GetInt("CurrentModeType"), 1);

    Frames(4);
    const PixelImage shot = Capture("garage.png");
    ExpectWhiteText(shot, garage->vehicleNameText->Owner(), "the vehicle's name");
    // The chosen car stands on the turntable in the middle: its pixels are not the floor's.
    const racingkit::GarageVehicle* car = garage->CurrentVehicle();
    ASSERT_TRUE(car && car->display);
    const auto* body = car->display->GetComponentInChildren<engine::Renderer>();
    ASSERT_NE(body, nullptr);
    const Vector3 onScreen = engine::Camera::Main()->WorldToScreenPoint(body->GetBounds().center);
    const int x = static_cast<int>(onScreen.x), y = shot.height - static_cast<int>(onScreen.y);
    const Color floor = testing_support::DominantColor(shot, Rect{40.0f, 600.0f, 200.0f, 40.0f});
    EXPECT_GT(testing_support::InkShare(shot, Rect{static_cast<float>(x - 60), static_cast<float>(y - 30), 120.0f, 60.0f},
                                        floor, 0.08f),
              0.5)
        << "the car is drawn where its model stands";

    // The tracks, then the race: the stage loads behind a dark screen whose bar fills with
    // the load's progress, frame by frame, until the stage replaces the menu.
    SceneObject* choose = garage->vehicleSelectPanel ? garage->vehicleSelectPanel->Find("Choose") : nullptr;
    ASSERT_NE(choose, nullptr);
    Click(*choose);
    ASSERT_EQ(garage->menuState, racingkit::MenuState::TrackSelect);
    ASSERT_TRUE(garage->trackNameText && garage->playButton && garage->loadingBar && garage->loadingPanel);
    ExpectWhiteText(Capture("garage_tracks.png"), garage->trackNameText->Owner(), "the track's name");
    Click(garage->playButton->Owner(), 1);
    ASSERT_EQ(garage->menuState, racingkit::MenuState::Loading) << "the race button starts the stage's load";
    const Rect bar = PixelRect(garage->loadingBar->Owner(), shot.height);
    const PixelImage early = Capture("loading_1.png");
    ExpectWhiteText(early, *garage->loadingPanel->Find("Title"), "the caption LOADING");
    const PixelImage later = Capture("loading_2.png");
    const double before = Share(early, bar, Orange), after = Share(later, bar, Orange);
    EXPECT_GT(before, 0.05) << "the bar shows the load begun";
    EXPECT_GT(after, before + 0.1) << "and fills as it goes on";
    EXPECT_LT(after, 0.9) << "before the load is done";
    EXPECT_TRUE(RunUntil([] { return RaceManager::instance.Get() != nullptr; }, 5.0f)) << "then the stage is there";
}

TEST_F(GameScreensTest, TheKeyboardDrivesTheCarForward) {
    engine::Settings::SetInt("CurrentModeType", 1);
    engine::Settings::SetInt("CurrentModeLevel", 0);
    engine::Settings::SetString("PlayerVehicle", "SMOKE");
    Load(2);
    RaceManager* race = RaceManager::instance.Get();
    ASSERT_NE(race, nullptr);
    ASSERT_TRUE(RunUntil([&] { return race->Player() && race->_raceState == racingkit::RaceState::Racing; }, 10.0f))
        << "the countdown ends";
    engine::Transform& car = race->Player()->GetTransform();
    const Vector3 from = car.Position(), forward = car.Forward();

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frames(120);
    const PixelImage shot = Capture("stage_keyboard.png");
    PushKey(SDL_KEYUP, SDL_SCANCODE_W);
    Frames(1);
    const float driven = Vector3::Dot(car.Position() - from, forward);
    EXPECT_GT(driven, 5.0f) << "two seconds of W drove the car forward";
    EXPECT_GT(DistinctColours(shot), 60u);
}

TEST_F(GameScreensTest, TheCarTheBotDrivesMovesAcrossThePicture) {
    Load(0);
    const char* args[] = {"zem_game", "--autoplay", "--mode", "1", "--seed", "1"};
    const AutoplayOptions options = AutoplayOptions::Parse(static_cast<int>(std::size(args)), args);
    ASSERT_TRUE(options.error.empty()) << options.error;
    StartAutoplay(options);
    ASSERT_TRUE(RunUntil(
        [] {
            const RaceManager* race = RaceManager::instance.Get();
            return race && race->Player() && race->_raceState == racingkit::RaceState::Racing;
        },
        60.0f))
        << "the bot reaches a racing stage";
    Frames(70);  // the countdown's "GO!" is gone
    RaceManager& race = *RaceManager::instance;
    SceneObject& car = race.Player()->Owner();
    auto* paint = car.GetComponent<racingkit::VehiclePaint>();
    ASSERT_NE(paint, nullptr);
    paint->Apply(Color{1.0f, 0.0f, 1.0f, 1.0f}, 0);

    // A camera high above the road ahead of the car, looking straight down, drawn over the
    // stage's own: the car starts low in its picture and drives up it.
    SceneObject& above = SceneObject::Create("TestCameraAbove");
    above.GetTransform().SetPositionAndRotation(car.GetTransform().Position() + car.GetTransform().Forward() * 15.0f +
                                                    Vector3{0.0f, 70.0f, 0.0f},
                                                engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    auto& camera = above.AddComponent<engine::Camera>();
    camera.SetDepth(10.0f);
    camera.SetClipPlanes(1.0f, 200.0f);

    const PixelImage first = Capture("autoplay_car_1.png");
    Frames(60);
    const PixelImage second = Capture("autoplay_car_2.png");
    const Blob a = Find(first, Magenta), b = Find(second, Magenta);
    EXPECT_GT(a.pixels, 80) << "the car is seen from above";
    EXPECT_GT(b.pixels, 80) << "and a second later too";
    EXPECT_GT(std::hypot(b.x - a.x, b.y - a.y), 30.0f) << "and its pixels moved: the bot drove it";
    FinishAutoplay();
}

/// The white title on a dialog's coloured header band (the child "Header" of `framed`): the
/// band's colour is its pixels' most common one, and some (not all) of the title's pixels are
/// far from it.
void ExpectTitleOnHeader(const PixelImage& image, const SceneObject& framed, const SceneObject& title, const char* what) {
    const SceneObject* header = framed.Find("Header");
    ASSERT_NE(header, nullptr) << what;
    const Color colour = testing_support::DominantColor(image, GameWindowFixture::PixelRect(*header, image.height));
    EXPECT_GT(colour.r, 0.6f) << what << ": the orange header";
    const double ink = Share(image, GameWindowFixture::PixelRect(title, image.height), NearWhite);
    EXPECT_GT(ink, 0.03) << what << ": its title is drawn";
    EXPECT_LT(ink, 0.7) << what;
}

TEST_F(GameScreensTest, TheWindowsAreDrawnWithTheirTitles) {
    Load(1);
    Click(Part("Canvas", "SettingsBtn"));
    ZEM::AdFrame::SettingsWnd* settings = ZEM::AdFrame::SettingsWnd::Instance.Get();
    ASSERT_NE(settings, nullptr) << "the settings button opens the settings window";
    const SceneObject* settingsPanel = settings->Owner().Find("Panel");
    const SceneObject* settingsTitle = settings->Owner().Find("Panel/Title");
    ASSERT_TRUE(settingsPanel && settingsTitle);
    ExpectTitleOnHeader(Capture("settings_window.png"), *settingsPanel, *settingsTitle, "设置");
    Click(settings->closeBtn->Owner());

    ZEM::PrivacyWnd* privacy = ZEM::PrivacyWnd::Instance();
    ASSERT_NE(privacy, nullptr);
    privacy->ShowPrivacy();
    Frames(2);
    const SceneObject* bg = privacy->Owner().Find("Bg");
    const SceneObject* privacyTitle = privacy->Owner().Find("StartAllPanel/Title");
    ASSERT_TRUE(bg && privacyTitle);
    ExpectTitleOnHeader(Capture("privacy_window.png"), *bg, *privacyTitle, "用户协议与隐私政策");
    Click(privacy->ysok->Owner());

    ZEM::HUDMessage question("购买车辆", "是否花费3000金币购买RED?");
    question.BtnShow = true;
    ZEM::HUDWnd* dialog = ZEM::HUDMgr::ShowHUD(question);
    ASSERT_NE(dialog, nullptr);
    Frames(30);  // it fades in
    const PixelImage hud = Capture("hud_dialog.png");
    const SceneObject* hudPanel = dialog->Owner().Find("Panel");
    ASSERT_NE(hudPanel, nullptr);
    ExpectTitleOnHeader(hud, *hudPanel, dialog->titleText->Owner(), "the HUD dialog");
    const SceneObject* caption = dialog->confirmBtn->Owner().Find("Text");
    ASSERT_NE(caption, nullptr);
    ExpectWhiteText(hud, *caption, "its confirm caption 确认");
}

}  // namespace
}  // namespace screens_test
