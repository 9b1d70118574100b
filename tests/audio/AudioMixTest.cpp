#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "audio/AudioFixture.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/ClipSynth.h"
#include "engine/base/Log.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/EngineTypes.h"

namespace furrow::testing {
namespace {

TEST(ClipSynthTest, EveryRecipeIsAudibleFiniteAndWithinFullScale) {
    for (std::string_view name : ClipSynth::Recipes()) {
        SCOPED_TRACE(name);
        AudioClip clip;
        ASSERT_TRUE(clip.SetRecipe(name));
        const auto& s = clip.Samples();
        ASSERT_FALSE(s.empty());
        EXPECT_TRUE(std::all_of(s.begin(), s.end(),
                                [](float v) { return std::isfinite(v) && std::fabs(v) <= 1.0f; }));
        float peak = 0, step = 0;
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::fabs(s[i]));
            if (i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
        }
        EXPECT_GT(peak, 0.2f);
        EXPECT_LT(clip.Length(), 10.0f);
        if (ClipSynth::IsLoop(name)) {
            // Looping back is no bigger a jump than any step inside the clip.
            EXPECT_LE(std::fabs(s.front() - s.back()), step);
            EXPECT_GE(clip.Length(), 1.0f);
        } else {
            // A one-shot fades out instead of stopping on a click.
            EXPECT_LT(std::fabs(s.back()), 0.05f);
        }
    }
    AudioClip music;
    music.SetRecipe("music");
    EXPECT_GE(music.Length(), 2.0f);  // a few seconds, not a blip
    EXPECT_FALSE(music.SetRecipe("kazoo"));
    EXPECT_EQ(music.Recipe(), "music");
}

TEST_F(AudioTest, AMixOfManyLoudSourcesStaysWithinFullScale) {
    // A full-scale square wave and every recipe, four times over, all at full volume.
    std::vector<float> square(static_cast<size_t>(kSamplesPerFrame * 10));
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    AudioClip* loud = Level(0, 1);
    loud->SetSamples(square);
    for (int round = 0; round < 4; ++round) {
        Source(loud, true)->Play();
        for (std::string_view name : ClipSynth::Recipes())
            Source(Recipe(std::string(name).c_str()), true)->Play();
    }
    float peak = 0;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        for (float v : audio->LastMix()) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.5f);  // limited, not silenced
}

TEST(AudioMixerTest, QuietSoundPassesTheLimiterUnchangedAndABadSampleDoesNotLatch) {
    AudioMixer mixer;
    auto quiet =
        std::make_shared<const std::vector<float>>(std::vector<float>{0.5f, -0.25f, 0.125f, 0.0f});
    mixer.Start({1, quiet, 1.0f, false});
    float out[8] = {};
    mixer.Mix(out, 4, 2);
    EXPECT_EQ(std::vector<float>(out, out + 8),
              (std::vector<float>{0.5f, 0.5f, -0.25f, -0.25f, 0.125f, 0.125f, 0, 0}));

    auto bad = std::make_shared<const std::vector<float>>(std::vector<float>{std::nanf(""), 0.5f});
    mixer.Start({2, bad, 1.0f, false});
    mixer.Mix(out, 2, 1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.5f);
}

TEST_F(AudioTest, ClipsAndSourcesLoadFromContent) {
    RegisterEngineTypes();
    RegisterAudioTypes();
    ContentLibrary library(world());
    library.AddAssets(
        nlohmann::json::parse(
            R"({"assets": [{"type": "AudioClip", "name": "Coin", "recipe": "coin"}]})"),
        "sounds.json");
    try {
        library.AddAssets(
            nlohmann::json::parse(R"({"type": "AudioClip", "name": "Kazoo", "recipe": "kazoo"})"),
            "bad.json");
        ADD_FAILURE() << "accepted an unknown recipe";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.Path(), "/recipe");
    }
    library.ResolveReferences();
    AudioClip* coin = library.GetAsset<AudioClip>("Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->Samples(), Recipe("coin")->Samples());
}

// The device backend needs SDL's audio; the driver is chosen through SDL's environment.
class AudioDeviceTest : public EngineTest {
public:
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        EngineTest::TearDown();
    }
};

TEST_F(AudioDeviceTest, ADeviceThatCannotOpenFallsBackToNullWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::Capture capture;
    AudioSystem audio(*engine, AudioSystem::Backend::Device);
    EXPECT_EQ(audio.ActiveBackend(), AudioSystem::Backend::Null);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AudioDeviceTest, ADeviceTakesVoicesFromTheGameThread) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    LoadScenes({{"test", [](Scene&) {}}});
    AudioSystem audio(*engine, AudioSystem::Backend::Device);
    ASSERT_EQ(audio.ActiveBackend(), AudioSystem::Backend::Device);
    AudioClip clip;
    clip.SetRecipe("music");
    auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
    s->clip.Reset(&clip);
    s->loop = true;
    s->Play();
    s->PlayOneShot(&clip);
    Frames(30);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(audio.LastMix().empty());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
}  // namespace furrow::testing
