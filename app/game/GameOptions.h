#pragma once
// The game's command line: one table of flags, so the usage text always lists every one;
// and the rhythm of frames a run asks for.

#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    std::optional<double> seconds;  ///< stop after this much real time
    std::optional<int> frames;      ///< stop after this many frames
    int startScene = 0;
    std::string startSceneName;  ///< --scene given by name; resolved once the build list is known
    bool autoplay = false;       ///< a bot plays
    std::string screenshot;  ///< PNG file of the last frame (of --frames, 60 by default)
    int windowWidth = 1280;
    int windowHeight = 720;
    bool profile = false;  ///< print the frame-time split at the end
    bool unpaced = false;  ///< frames back to back instead of at the target frame rate
    bool help = false;
    std::string error;  ///< set when the command line could not be read

    static GameOptions Parse(int argc, const char* const* argv);
    /// Every flag with what it does.
    static std::string Usage();
    /// Frames a screenshot run takes when --frames is not given.
    static constexpr int kScreenshotFrames = 60;
};

/// How frames follow each other.
struct FrameRhythm {
    bool paced = true;                ///< wait for the next frame's time; false: back to back
    std::optional<float> fixedStep;   ///< game seconds every frame is told; none: the real time it took

    /// The rhythm of a run: a bot's frames are fixed steps (so it plays the same in a window
    /// and headless), run back to back when headless or with --unpaced; a player's frames
    /// follow real time, paced unless --unpaced.
    static FrameRhythm For(const GameOptions& options, bool bot, bool drawsPixels, float botStep);
};

