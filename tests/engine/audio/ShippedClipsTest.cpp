// The clips the game ships (content/audio, listed in clips.json by make_clips.py): every one
// loads by its name, sounds, and loops or ends cleanly; and every clip the code plays by name
// is one of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "content/demo/DemoAssets.h"
#include "content/destruction/PropTemplates.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/json/Json.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;

struct ShippedClip {
    std::string name, group, what;
    bool loop = false;
    double seconds = 0;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("group", group);
        v("loop", loop);
        v("seconds", seconds);
        v("what", what);
    }
};

struct ClipList {
    int rate = 0;
    std::vector<ShippedClip> clips;
    template <class V>
    void Fields(V& v) {
        v("rate", rate);
        v("clips", clips);
    }
};

std::string LastPart(std::string_view path) { return std::string(path.substr(path.rfind('/') + 1)); }

/// Root mean square of the first side over frames [from, to).
double Rms(const detail::VoiceSamples& s, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i) {
        const double v = s.data[static_cast<size_t>(i) * static_cast<size_t>(s.channels)];
        sum += v * v;
    }
    return to > from ? std::sqrt(sum / (to - from)) : 0.0;
}

class ShippedClipsTest : public testing_support::EngineFixture {
protected:
    ShippedClipsTest() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    ClipList Catalogue() {
        ClipList list;
        auto file = Resources::FindFile("audio/clips", {".json"});
        EXPECT_TRUE(file.has_value()) << "content/audio/clips.json is missing (run content/audio/make_clips.py)";
        auto text = file ? Resources::ReadText(*file) : std::nullopt;
        std::string error;
        EXPECT_TRUE(text && json::FromJson(*text, list, &error)) << error;
        return list;
    }
};

TEST_F(ShippedClipsTest, EveryListedClipLoadsByNameSoundsAndLoopsOrEndsCleanly) {
    const ClipList list = Catalogue();
    ASSERT_FALSE(list.clips.empty());
    std::set<std::string> names;
    for (const ShippedClip& c : list.clips) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(names.insert(c.name).second) << "listed twice";
        EXPECT_TRUE(c.group == "Music" || c.group == "Effects") << c.group;
        EXPECT_FALSE(c.what.empty());
        AudioClip* clip = Resources::Load<AudioClip>(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_NEAR(clip->Length(), c.seconds, 0.01);
        ASSERT_TRUE(clip->IsDecoded());
        const detail::VoiceSamples s = clip->Samples();
        ASSERT_GT(s.frames, 0);
        int peak = 0;
        for (int i = 0; i < s.frames * s.channels; ++i) peak = std::max(peak, std::abs(int{s.data[i]}));
        EXPECT_GT(peak, 16000) << "too quiet to be heard beside the others";
        const int tail = s.frames / 100 + 1;  // the last hundredth
        if (c.loop) {
            // Still sounding at its seam (no fade out before it), and the seam is no bigger a
            // jump than the waveform makes anywhere else (no click each time round).
            const int edge = std::min(s.frames / 4, s.rate / 20);
            EXPECT_GT(Rms(s, s.frames - edge, s.frames), 0.02 * peak) << "fades out before its seam";
            int largestStep = 0;
            for (int i = 1; i < s.frames; ++i)
                largestStep = std::max(largestStep, std::abs(s.data[static_cast<size_t>(i * s.channels)] -
                                                             s.data[static_cast<size_t>((i - 1) * s.channels)]));
            EXPECT_LE(std::abs(s.data[0] - s.data[static_cast<size_t>((s.frames - 1) * s.channels)]), largestStep);
        } else {
            EXPECT_LT(Rms(s, s.frames - tail, s.frames), 0.05 * peak) << "ends with a click";
        }
    }
}

TEST_F(ShippedClipsTest, EveryClipTheCodePlaysByNameIsShipped) {
    const ClipList list = Catalogue();
    std::set<std::string> shipped;
    for (const ShippedClip& c : list.clips) shipped.insert(c.name);
    const std::vector<std::string> named = {
        "ButtonClick",  // the button click sound plays it through the audio manager
        std::string(content::kChunkFractureClip),
        std::string(content::kChunkBreakClip),
        LastPart(content::kScrapeClipPath),  // the road run's car
        LastPart(content::kFallClipPath),
        LastPart(content::kExplosionClipPath),
        LastPart(content::kObstacleClipPath),
        "WaterEnter",  // the water zones' audio source
    };
    for (const std::string& name : named) EXPECT_EQ(shipped.count(name), 1u) << name;
    // Music for the menu and the stage, through the music group.
    for (const char* music : {"MenuMusic", "StageMusic"}) {
        auto it =
            std::find_if(list.clips.begin(), list.clips.end(), [&](const ShippedClip& c) { return c.name == music; });
        ASSERT_NE(it, list.clips.end()) << music;
        EXPECT_EQ(it->group, "Music");
        EXPECT_TRUE(it->loop);
    }
}

}  // namespace
