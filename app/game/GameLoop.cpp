/*
 * Drives the engine frame by frame until something asks it to quit, then turns the run into an
 * exit code. Signals, the frame limit and the time limit all end a run through Application::Quit,
 * which the loop notices by testing the engine's QuitRequested. With profiling on, each tick
 * leaves a sample in samples_, which PrintProfile reduces to medians per scene after the loop.
 */
#include "app/game/GameLoop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/game/QuitSignals.h"
#include "engine/base/Log.h"
#include "engine/base/TextForm.h"
#include "engine/core/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"

namespace {

// Takes its own copy because nth_element reorders it. With an even count this is the upper of the
// two middle values: {1, 2, 3, 4} gives index 2, so 3.
double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

}  // namespace

int GameLoop::Run() {
    using Clock = std::chrono::steady_clock;
    // 0 means no frame limit. An explicit --frames wins over the screenshot default.
    const int frameLimit = options_.frames.value_or(options_.screenshot.empty() ? 0 : GameOptions::kScreenshotFrames);
    const auto frameLength = std::chrono::duration<double>(1.0 / engine_.Settings().targetFrameRate);
    const auto start = Clock::now();
    auto last = start;
    auto next = start;
    int frames = 0;
    endedOnLimit_ = false;
    while (!engine_.QuitRequested()) {
        if (const int signal = quit_signals::Pending()) {
            quit_signals::Take();
            engine::Log::Info("Quitting on signal " + std::to_string(signal));
            engine::Application::Quit();  // the quit path: settings are saved; this frame is the last
        }
        // Has to be requested before the tick that draws it: with a limit of 60 this holds once 59
        // frames are done.
        if (frameLimit && frames + 1 == frameLimit && !options_.screenshot.empty())
            render_.CaptureNextFrame(options_.screenshot);
        const auto now = Clock::now();
        engine_.Tick(rhythm_.fixedStep.value_or(std::chrono::duration<float>(now - last).count()));
        const double tick = std::chrono::duration<double>(Clock::now() - now).count();
        last = now;
        ++frames;
        if (options_.profile) {
            const engine::RenderTimings& t = render_.LastTimings();
            samples_.push_back({engine::SceneManager::ActiveSceneName(), std::max(0.0, tick - t.ui - t.scene - t.draw),
                                t.ui, t.scene + t.draw, t.drawCalls});
        }
        const bool outOfTime = options_.seconds && std::chrono::duration<double>(now - start).count() >= *options_.seconds;
        // A quit the game asked for itself is not counted as a limit, since main then keeps the
        // bot's exit code.
        if (((frameLimit && frames >= frameLimit) || outOfTime) && !engine_.QuitRequested()) {
            endedOnLimit_ = true;
            engine::Application::Quit();
        }
        if (!rhythm_.paced) continue;
        // Advances from the planned time, not from the wake-up, so late wake-ups do not add up. A
        // frame that overran restarts the plan at the present instead of being followed by a burst
        // of catch-up frames.
        next += std::chrono::duration_cast<Clock::duration>(frameLength);
        if (next < Clock::now()) next = Clock::now();
        if (!engine_.QuitRequested()) std::this_thread::sleep_until(next);
    }
    engine::Log::Info(engine::Format("Ran {0} frames in {1} s", frames,
                                     engine::FormatFixed(std::chrono::duration<double>(Clock::now() - start).count(), 2)));
    if (options_.profile) PrintProfile();
    if (!options_.screenshot.empty() && render_.CapturesTaken() == 0) {
        std::fprintf(stderr, "zem_game: no screenshot written: %s\n",
                     render_.LastCaptureError().empty() ? "the game ended before the frame was drawn"
                                                        : render_.LastCaptureError().c_str());
        return 1;
    }
    return 0;
}

void GameLoop::PrintProfile() const {
    // One line per scene, in the order they ran. The first frames of a scene load it and fill
    // caches; they say nothing about a running frame.
    std::vector<std::string> order;
    for (const Sample& s : samples_)
        if (std::find(order.begin(), order.end(), s.scene) == order.end()) order.push_back(s.scene);
    for (const std::string& scene : order) {
        std::vector<double> sim, ui, draw, calls;
        int seen = 0;
        for (const Sample& s : samples_) {
            // The scene test comes first, so seen counts just this scene's frames. Counts 0 to 9
            // are dropped, and a scene with ten frames or fewer prints no line.
            if (s.scene != scene || seen++ < 10) continue;
            sim.push_back(s.simulation * 1000.0);
            ui.push_back(s.ui * 1000.0);
            draw.push_back(s.drawing * 1000.0);
            calls.push_back(s.drawCalls);
        }
        if (sim.empty()) continue;
        std::printf("profile: %s, %zu frames at %dx%d on the %s renderer, medians: simulation %.3f ms, UI %.3f ms, "
                    "drawing %.3f ms, %d draw calls\n",
                    scene.c_str(), sim.size(), engine::Device::ScreenWidth(),
                    engine::Device::ScreenHeight(), std::string(render_.BackendName()).c_str(), Median(sim), Median(ui),
                    Median(draw), static_cast<int>(Median(calls)));
    }
    std::fflush(stdout);
}
