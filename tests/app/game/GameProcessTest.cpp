// The game executable run as a second process: its command line (the usage lists every flag,
// after a bad flag too), quitting by SIGINT or SIGTERM through the quit path (settings saved,
// exit code 0), and screenshots it writes (under Xvfb; skipped without a display): the
// launch page with its Chinese texts, a racing stage and the two special modes' stages as
// the bot plays them and the fracture scene (launch_page.png, racing_stage.png,
// mode10_stage.png, mode11_stage.png, fracture_scene.png in the screenshot folder).

#include <signal.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include "app/game/GameOptions.h"
#include "engine/base/ProcessState.h"
#include "engine/prefs/Settings.h"
#include "engine/render/PixelImage.h"
#include "tests/app/game/ChildProcess.h"

namespace {

using app_test::ChildProcess;
using namespace std::chrono_literals;

const char* const kFlags[] = {"--headless", "--window",      "--seconds",  "--frames",      "--screenshot", "--scene",
                              "--profile",  "--unpaced",     "--settings-db", "--platform", "--android-sim", "--help"};

/// Keeps the launch page up: the simulated host never answers the login.
const std::vector<std::string> kStayOnTheLaunchPage = {"--platform", "HuaweiApk", "--android-sim",
                                                       "channel=3,login.times=0"};

class GameProcessTest : public testing::Test {
protected:
    GameProcessTest() {
        dir = std::filesystem::path(testing::TempDir()) /
              ("zem_game_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~GameProcessTest() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> Env() const {
        // The leak checker would report the system GL libraries of a windowed run; the engine's
        // own leaks are checked by the headless suites.
        return {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0", "ZEM_SETTINGS_DB=" + (dir / "s.db").string()};
    }

    std::filesystem::path dir;
};

TEST(GameOptionsTest, ReadsEveryFlagAndNamesWhatIsWrong) {
    const char* good[] = {"zem_game", "--headless", "--window=720x1280", "--frames", "30", "--screenshot",
                          "shot.png", "--profile", "--seconds", "2.5", "--scene", "1", "--settings-db", "x.db"};
    GameOptions o = GameOptions::Parse(static_cast<int>(std::size(good)), good);
    EXPECT_TRUE(o.error.empty()) << o.error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.windowWidth, 720);
    EXPECT_EQ(o.windowHeight, 1280);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "shot.png");
    EXPECT_TRUE(o.profile);
    EXPECT_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.startScene, 1);

    const std::pair<std::vector<const char*>, std::string> bad[] = {
        {{"zem_game", "--window", "1280"}, "--window needs WIDTHxHEIGHT, got '1280'"},
        {{"zem_game", "--window", "0x5"}, "--window needs WIDTHxHEIGHT, got '0x5'"},
        {{"zem_game", "--frames", "-3"}, "--frames needs a positive number of frames, got '-3'"},
        {{"zem_game", "--frames"}, "--frames needs a value (N)"},
        {{"zem_game", "--seconds=soon"}, "--seconds needs a positive number, got 'soon'"},
        {{"zem_game", "--autopilot"}, "unknown argument '--autopilot'"},
    };
    for (const auto& [args, error] : bad)
        EXPECT_EQ(GameOptions::Parse(static_cast<int>(args.size()), args.data()).error, error);

    const std::string usage = GameOptions::Usage();
    for (const char* flag : kFlags) EXPECT_NE(usage.find(flag), std::string::npos) << flag;
}

TEST(GameOptionsTest, ABotRunsFixedStepsBackToBackUnlessItIsWatched) {
    const char* plain[] = {"zem_game"};
    const char* unpaced[] = {"zem_game", "--unpaced"};
    const GameOptions player = GameOptions::Parse(1, plain), fast = GameOptions::Parse(2, unpaced);
    EXPECT_TRUE(fast.unpaced);
    struct Case {
        const GameOptions& options;
        bool bot, window, paced, fixed;
    };
    for (const Case& c : {Case{player, false, true, true, false}, Case{player, false, false, true, false},
                          Case{fast, false, true, false, false}, Case{player, true, true, true, true},
                          Case{player, true, false, false, true}, Case{fast, true, true, false, true}}) {
        const FrameRhythm r = FrameRhythm::For(c.options, c.bot, c.window, 1.0f / 60.0f);
        EXPECT_EQ(r.paced, c.paced) << "bot " << c.bot << " window " << c.window;
        EXPECT_EQ(r.fixedStep.has_value(), c.fixed) << "bot " << c.bot << " window " << c.window;
    }
}

TEST_F(GameProcessTest, ABadFlagPrintsTheWholeUsage) {
    ChildProcess game(ZEM_GAME_EXE, {"--no-such-flag"}, Env());
    const ChildProcess::Exit exit = game.Wait(60s);
    EXPECT_TRUE(exit.exited);
    EXPECT_EQ(exit.code, 2);
    EXPECT_NE(game.Output().find("zem_game: unknown argument '--no-such-flag'"), std::string::npos);
    for (const char* flag : kFlags) EXPECT_NE(game.Output().find(flag), std::string::npos) << flag;
}

TEST_F(GameProcessTest, SigintAndSigtermQuitThroughTheQuitPathAndSave) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        std::filesystem::remove(dir / "s.db");
        std::vector<std::string> args{"--headless"};
        args.insert(args.end(), kStayOnTheLaunchPage.begin(), kStayOnTheLaunchPage.end());
        ChildProcess game(ZEM_GAME_EXE, args, Env());
        ASSERT_TRUE(game.Started());
        // The launch page has started: it has set "PrivacyWnd" since the scene load saved.
        ASSERT_TRUE(game.WaitForLine(
            [](const std::string& l) { return l.find("Scene Start (build index 0) is running") != std::string::npos; },
            60s))
            << game.Output();
        game.Signal(signal);
        const ChildProcess::Exit exit = game.Wait(60s);
        EXPECT_FALSE(exit.timedOut);
        EXPECT_TRUE(exit.exited) << "ended by signal " << exit.signal << "\n" << game.Output();
        EXPECT_EQ(exit.code, 0) << game.Output();
        EXPECT_NE(game.Output().find("Quitting on signal " + std::to_string(signal)), std::string::npos);
        EXPECT_NE(game.Output().find("Ran "), std::string::npos);

        engine::Settings::Open((dir / "s.db").string());
        EXPECT_EQ(engine::Settings::GetInt("PrivacyWnd", 0), 1) << "the change since the last save was saved";
        engine::ProcessState::ResetAll();
    }
}

/// A PNG the game wrote, as pixels (top row first); empty when it cannot be read.
engine::PixelImage ReadPng(const std::filesystem::path& file) {
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) return {};
    engine::PixelImage image{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

/// Share of the pixels of [x0, x1) × [y0, y1) whose colour is off `background` by more than
/// 0.3 (summed over the channels): the ink of a text on its background.
double Ink(const engine::PixelImage& image, int x0, int y0, int x1, int y1, engine::Color background) {
    int total = 0, differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const engine::Color c = image.At(x, y);
            ++total;
            if (std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) > 0.3f)
                ++differ;
        }
    return total ? static_cast<double>(differ) / total : 0.0;
}

/// Colours (rounded to 1/16) of every third pixel: a blank or one-colour frame has a handful.
size_t DistinctColours(const engine::PixelImage& image) {
    std::set<std::tuple<int, int, int>> seen;
    for (int y = 0; y < image.height; y += 3)
        for (int x = 0; x < image.width; x += 3) {
            const engine::Color c = image.At(x, y);
            seen.emplace(static_cast<int>(c.r * 16), static_cast<int>(c.g * 16), static_cast<int>(c.b * 16));
        }
    return seen.size();
}

class ScreenshotTest : public GameProcessTest {
protected:
    /// Runs the game with `args` plus a screenshot of frame `frames` into the screenshot
    /// folder as `name`, under the display; the picture (empty, with a failure, when none).
    engine::PixelImage Shoot(std::vector<std::string> args, int frames, const std::string& name) {
        const std::filesystem::path shot = std::filesystem::path(ZEM_SCREENSHOT_DIR) / name;
        std::filesystem::create_directories(shot.parent_path());
        std::filesystem::remove(shot);
        args.insert(args.end(), {"--frames", std::to_string(frames), "--screenshot", shot.string()});
        ChildProcess game(ZEM_GAME_EXE, args, Env());
        const ChildProcess::Exit exit = game.Wait(240s);
        output = game.Output();
        EXPECT_TRUE(exit.exited) << output;
        EXPECT_EQ(exit.code, 0) << output;
        EXPECT_NE(output.find("Screenshot of frame " + std::to_string(frames) + " written to"), std::string::npos)
            << output;
        engine::PixelImage image = ReadPng(shot);
        EXPECT_EQ(image.width, 1280) << shot;
        EXPECT_EQ(image.height, 720) << shot;
        return image;
    }

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a -s '-screen 0 1280x720x24'";
    }

    std::string output;
};

TEST_F(ScreenshotTest, TheLaunchPageShowsItsBadgeNameAndLines) {
    std::vector<std::string> args = kStayOnTheLaunchPage;
    const engine::PixelImage image = Shoot(args, 12, "launch_page.png");
    ASSERT_EQ(image.width, 1280);
    EXPECT_NE(output.find("Screenshot of frame 12 written to"), std::string::npos);
    EXPECT_GT(DistinctColours(image), 30u);

    // The page: a dark blue gradient, lighter at the top.
    const engine::Color top = image.At(200, 100), low = image.At(200, 620);
    EXPECT_GT(top.b, top.r);
    EXPECT_GT(top.b, low.b) << "the page darkens downwards";
    // The game's name in the middle: white text on the page colour.
    const double name = Ink(image, 370, 240, 910, 340, image.At(200, 290));
    EXPECT_GT(name, 0.08) << "the name 僵尸逃亡赛车 is drawn";
    EXPECT_LT(name, 0.7);
    // The rights-holder lines above the foot (著作权人…, 登记号…): centred text on the page.
    const double company = Ink(image, 340, 502, 940, 538, image.At(200, 520));
    const double accession = Ink(image, 340, 542, 940, 578, image.At(200, 560));
    EXPECT_GT(company, 0.04) << "the company line is drawn";
    EXPECT_LT(company, 0.6);
    EXPECT_GT(accession, 0.04) << "the accession line is drawn";
    EXPECT_LT(accession, 0.6);
    EXPECT_LT(Ink(image, 40, 410, 1240, 490, image.At(200, 450)), 0.001) << "and nothing between them";
    // The age badge (blue for 12+) with its white caption.
    const engine::Color badge = image.At(40, 40);
    EXPECT_GT(badge.b, 0.6f);
    const double caption = Ink(image, 24, 24, 120, 144, badge);
    EXPECT_GT(caption, 0.04);
    EXPECT_LT(caption, 0.6);
}

TEST_F(ScreenshotTest, ABotPlayedRacingStageIsDrawnWithItsHud) {
    const engine::PixelImage image =
        Shoot({"--autoplay", "--mode", "1", "--level", "0", "--seed", "1", "--unpaced"}, 420, "racing_stage.png");
    ASSERT_EQ(image.width, 1280);
    EXPECT_NE(output.find("autoplay: mode=1 level=0"), std::string::npos) << "the bot's run, cut at the frame";
    EXPECT_NE(output.find("outcome=interrupted"), std::string::npos);
    EXPECT_EQ(output.find("stage_time=0.00s"), std::string::npos) << "the line tells how long the stage ran";
    EXPECT_GT(DistinctColours(image), 80u) << "the track, the cars and the HUD are drawn";
    // The sky above the track, the road below.
    const engine::Color sky = image.At(640, 150);
    EXPECT_GT(sky.b, sky.r + 0.1f) << "blue sky in the top middle";
    // The place card in the top-left corner: white text on the dark card.
    const engine::Color card = image.At(300, 30);
    EXPECT_LT(card.r + card.g + card.b, 0.9f) << "the dark place card";
    const double place = Ink(image, 30, 30, 160, 100, card);
    EXPECT_GT(place, 0.05) << "the place 1/5 is drawn";
    EXPECT_LT(place, 0.7);
}

// The two special modes' stages as the bot plays them, past the countdown.
TEST_F(ScreenshotTest, TheParkingAndZombieStagesAreDrawn) {
    for (const auto& [mode, name] : {std::pair{"10", "mode10_stage.png"}, std::pair{"11", "mode11_stage.png"}}) {
        SCOPED_TRACE(name);
        const engine::PixelImage image = Shoot({"--autoplay", "--mode", mode, "--seed", "1", "--unpaced"}, 420, name);
        EXPECT_NE(output.find(std::string("autoplay: mode=") + mode), std::string::npos);
        EXPECT_GT(DistinctColours(image), 80u) << "not blank";
    }
}

// The fracture scene in daylight: grass under the car and the wooden crates ahead of it, lit
// (they were once all but black on a dark slab).
TEST_F(ScreenshotTest, TheFractureSceneShowsItsPropsOnLitGround) {
    const engine::PixelImage image = Shoot({"--scene", "Fracture", "--unpaced"}, 400, "fracture_scene.png");
    ASSERT_EQ(image.width, 1280);
    const engine::Color ground = image.At(640, 680);
    EXPECT_GT(ground.g, 0.3f) << "green grass below the car";
    EXPECT_GT(ground.g, ground.r + 0.05f);
    // Lit wood: brown, red above green above blue, bright enough to tell from shade.
    int wood = 0;
    for (int y = 200; y < 360; ++y)
        for (int x = 400; x < 880; ++x) {
            const engine::Color c = image.At(x, y);
            if (c.r > 0.35f && c.r > c.g + 0.08f && c.g > c.b + 0.05f) ++wood;
        }
    EXPECT_GT(wood, 400) << "the crates ahead are drawn and lit";
}

}  // namespace
