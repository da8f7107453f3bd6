// The game executable run as a second process: its command line (the usage lists every flag,
// after a bad flag too), quitting by SIGINT or SIGTERM through the quit path (settings saved,
// exit code 0), and the screenshot of the launch page with its Chinese texts drawn (under
// Xvfb; skipped without a display).

#include <signal.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "app/game/GameOptions.h"
#include "engine/base/ProcessState.h"
#include "engine/prefs/Settings.h"
#include "engine/render/PixelImage.h"
#include "tests/app/game/ChildProcess.h"

namespace {

using app_test::ChildProcess;
using namespace std::chrono_literals;

const char* const kFlags[] = {"--headless", "--window", "--seconds", "--frames", "--screenshot", "--scene",
                              "--profile",  "--settings-db", "--platform", "--android-sim", "--help"};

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

TEST_F(GameProcessTest, AScreenshotOfTheLaunchPageShowsItsTexts) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display; run under xvfb-run -a -s '-screen 0 1280x720x24'";
    const std::filesystem::path shot = std::filesystem::path(ZEM_SCREENSHOT_DIR) / "launch_page.png";
    std::filesystem::remove(shot);
    std::vector<std::string> args{"--frames", "12", "--screenshot", shot.string()};
    args.insert(args.end(), kStayOnTheLaunchPage.begin(), kStayOnTheLaunchPage.end());
    ChildProcess game(ZEM_GAME_EXE, args, Env());
    const ChildProcess::Exit exit = game.Wait(120s);
    ASSERT_TRUE(exit.exited) << game.Output();
    ASSERT_EQ(exit.code, 0) << game.Output();
    EXPECT_NE(game.Output().find("Screenshot of frame 12 written to"), std::string::npos);

    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << shot;
    engine::PixelImage image{w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4)};
    stbi_image_free(data);
    ASSERT_EQ(w, 1280);
    ASSERT_EQ(h, 720);

    auto ink = [&](int x0, int y0, int x1, int y1, engine::Color background) {
        int total = 0, differ = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const engine::Color c = image.At(x, y);
                ++total;
                if (std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) > 0.3f)
                    ++differ;
            }
        return static_cast<double>(differ) / total;
    };
    const engine::Color page = image.At(640, 300);  // the page's plain background
    EXPECT_NEAR(page.r, 0.10f, 0.02f);
    EXPECT_NEAR(page.b, 0.16f, 0.02f);
    // The rights-holder lines at the bottom (著作权人…, 登记号…): centred text on the page colour.
    const double company = ink(340, 560, 940, 600, page), accession = ink(340, 600, 940, 640, page);
    EXPECT_GT(company, 0.04) << "the company line is drawn";
    EXPECT_LT(company, 0.6);
    EXPECT_GT(accession, 0.04) << "the accession line is drawn";
    EXPECT_LT(ink(40, 200, 1240, 400, page), 0.001) << "and nothing where the page is empty";
    // The age badge (blue for 12+) with its white caption.
    const engine::Color badge = image.At(30, 30);
    EXPECT_GT(badge.b, 0.6f);
    const double caption = ink(24, 24, 120, 144, badge);
    EXPECT_GT(caption, 0.02);
    EXPECT_LT(caption, 0.6);
}

}  // namespace
