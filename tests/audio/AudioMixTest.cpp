/*
 * Tests sound from generated clips up to the output device. Recipes are checked sample by sample,
 * the null backend's LastMix shows what a frame of playing sources adds up to, and AudioMixer is
 * driven directly where exact values matter. A simple reference mixer receives the same voices and
 * changes as the real one, and the two outputs must match bit for bit in every block. The last
 * tests load clips from content and open a real device backend through SDL's environment variable.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>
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
        // The loudest sample and the largest jump between neighbours. The jump is the yardstick
        // for whether a loop's seam would be heard.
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
    // An unknown recipe is refused and the clip keeps the one it had.
    EXPECT_FALSE(music.SetRecipe("kazoo"));
    EXPECT_EQ(music.Recipe(), "music");
}

TEST_F(AudioTest, AMixOfManyLoudSourcesStaysWithinFullScale) {
    // A full-scale square wave and every recipe, four times over, all at full volume.
    std::vector<float> square(static_cast<size_t>(kSamplesPerFrame * 10));
    // Flips sign every 50 samples, so it sits at full scale all the time.
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 50) % 2 ? 1.0f : -1.0f;
    AudioClip* loud = Level(0, 1);
    loud->SetSamples(square);
    for (int round = 0; round < 4; ++round) {
        // All four copies start in the same frame and stay in phase, so they alone would add up to
        // 4.0 without the limiter.
        Source(loud, true)->Play();
        // The name is a string_view, which need not end in a null, so it is copied into a string
        // for the const char* parameter.
        for (std::string_view name : ClipSynth::Recipes())
            Source(Recipe(std::string(name).c_str()), true)->Play();
    }
    float peak = 0;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        // LastMix holds only the latest frame, so it has to be read after each one.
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
    // Four frames on two channels: each sample appears twice in a row, once per channel.
    mixer.Mix(out, 4, 2);
    EXPECT_EQ(std::vector<float>(out, out + 8),
              (std::vector<float>{0.5f, 0.5f, -0.25f, -0.25f, 0.125f, 0.125f, 0, 0}));

    auto bad = std::make_shared<const std::vector<float>>(std::vector<float>{std::nanf(""), 0.5f});
    mixer.Start({2, bad, 1.0f, false});
    // The quiet voice ended with its fourth sample, so only the bad one is heard. Its NaN comes
    // out as 0, and the 0.5 after it must pass unchanged, which shows that nothing was left behind
    // in the limiter.
    mixer.Mix(out, 2, 1);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.5f);
}

// The per-sample mix the mixer's fast paths must reproduce exactly: every voice glides its
// gain each sample, and every output sample goes through the limiter.
class ReferenceMixer {
public:
    // Gain moves toward target a little each sample. A stopping voice is dropped once its gain
    // reaches 0, and a voice without loop falls silent at the end of its samples.
    struct Voice {
        std::vector<float> samples;
        size_t position = 0;
        float gain = 1, target = 1;
        bool loop = false, stopping = false, gone = false;
    };
    std::vector<Voice> voices;
    float master = 1, masterTarget = 1, envelope = 0;

    // Moves by at most 1/256 and stops at the target, so a full swing from 0 to 1 takes 256
    // samples.
    static float Glide(float c, float t) {
        return c < t ? std::min(t, c + 1.0f / 256.0f) : std::max(t, c - 1.0f / 256.0f);
    }
    void Mix(float* out, int frames, int channels) {
        // The per-sample decay that brings the envelope down to 1/e of its value in 0.1 s.
        const float release = static_cast<float>(std::exp(-1.0 / (0.1 * AudioMixer::kFrequency)));
        for (int i = 0; i < frames; ++i) {
            float sum = 0;
            for (Voice& v : voices) {
                if (v.gone || v.position >= v.samples.size()) continue;
                // The gain moves before it is used, so the first sample after a change is already
                // one step closer to the target. The real mixer has to keep this order to match
                // exactly.
                v.gain = Glide(v.gain, v.target);
                sum += v.samples[v.position++] * v.gain;
                if (v.stopping && v.gain <= 0.0f) v.gone = true;
                // Wraps right after the last sample is read, so a loop has no silent sample at its
                // seam.
                if (v.position >= v.samples.size() && v.loop) v.position = 0;
            }
            master = Glide(master, masterTarget);
            float x = sum * master;
            // Has to come before the envelope, since an infinite envelope would never decay.
            if (!std::isfinite(x)) x = 0.0f;
            // Rises at once with a louder sample and falls slowly afterwards. It is never below
            // the current sample, so the scaling on the next line keeps the output within the
            // ceiling.
            envelope = std::max(std::fabs(x), envelope * release);
            const float y = envelope > AudioMixer::kCeiling ? x * (AudioMixer::kCeiling / envelope) : x;
            for (int c = 0; c < channels; ++c) out[i * channels + c] = y;
        }
    }
};

TEST(AudioMixerTest, SteadyAndGlidingVoicesMixExactlyAsSampleBySample) {
    auto wave = [](size_t n, float amplitude, float period) {
        std::vector<float> s(n);
        // The period divides the sample index inside the sine, so a full cycle takes 2 * pi times
        // as many samples: a period of 9 repeats about every 57.
        for (size_t i = 0; i < n; ++i) s[i] = amplitude * std::sin(static_cast<float>(i) / period);
        return s;
    };
    AudioMixer mixer;
    ReferenceMixer reference;
    uint32_t nextId = 1;
    // Gives both mixers the same voice. The real one gets a copy before the samples are moved into
    // the reference. Ids start at 1, so a voice's index in the reference is its id minus 1.
    auto start = [&](std::vector<float> samples, float gain, bool loop) {
        mixer.Start({nextId, std::make_shared<const std::vector<float>>(samples), gain, loop});
        reference.voices.push_back({std::move(samples), 0, gain, gain, loop});
        return nextId++;
    };
    // 1000 samples do not fit evenly into blocks of 735, so the loop wraps in the middle of a
    // block.
    const uint32_t hum = start(wave(1000, 0.3f, 9.0f), 1.0f, true);
    const uint32_t chirp = start(wave(3000, 0.2f, 3.0f), 0.8f, false);
    std::vector<float> out(735 * 2), expected(735 * 2);
    for (int block = 0; block < 24; ++block) {
        SCOPED_TRACE(block);
        if (block == 3) {  // a volume glide
            // From 1 to 0.5 takes 128 samples, so this block holds both the glide and the steady
            // stretch after it.
            mixer.Set(hum, 0.5f, true);
            reference.voices[0].target = 0.5f;
        }
        if (block == 5) {  // a master glide
            mixer.SetMaster(0.7f);
            reference.masterTarget = 0.7f;
        }
        if (block == 7) start(wave(2000, 1.6f, 5.0f), 1.0f, false);  // past the ceiling
        if (block == 9) {  // a stop fades out
            mixer.Stop(chirp);
            reference.voices[1].stopping = true;
            reference.voices[1].target = 0.0f;
        }
        if (block == 12) {  // a bad sample among quiet ones
            std::vector<float> bad(300, 0.1f);
            // The NaN spoils the sum of all voices for that one output sample, so the whole sample
            // becomes 0 and not just this voice's share.
            bad[100] = std::numeric_limits<float>::quiet_NaN();
            start(bad, 1.0f, false);
        }
        mixer.Mix(out.data(), 735, 2);
        reference.Mix(expected.data(), 735, 2);
        // Exact equality, with no tolerance. Both mixers carry state from block to block, so the
        // test stops at the first difference.
        ASSERT_EQ(out, expected);
    }
}

TEST_F(AudioTest, ClipsAndSourcesLoadFromContent) {
    // The type names in the JSON must be registered before the library reads them.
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
    // A clip loaded from content must hold the same samples as one given the recipe in code, so a
    // recipe has to generate the same sound every time.
    EXPECT_EQ(coin->Samples(), Recipe("coin")->Samples());
}

// The device backend needs SDL's audio; the driver is chosen through SDL's environment.
class AudioDeviceTest : public EngineTest {
public:
    void TearDown() override {
        // The variable belongs to the whole process, so it is removed to keep it from reaching
        // later tests.
        unsetenv("SDL_AUDIODRIVER");
        EngineTest::TearDown();
    }
};

TEST_F(AudioDeviceTest, ADeviceThatCannotOpenFallsBackToNullWithOneLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Starts before the AudioSystem is built, because the fallback and its log line happen during
    // construction.
    log::Capture capture;
    AudioSystem audio(*engine, AudioSystem::Backend::Device);
    EXPECT_EQ(audio.ActiveBackend(), AudioSystem::Backend::Null);
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(AudioDeviceTest, ADeviceTakesVoicesFromTheGameThread) {
    // SDL's dummy driver opens like a device but needs no sound hardware.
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
    // The looping clip is still playing after half a second, whatever its length.
    EXPECT_TRUE(s->IsPlaying());
    // With the device backend the game thread has no mix to read back, so LastMix stays empty.
    EXPECT_TRUE(audio.LastMix().empty());
    s->Stop();
    // Stop shows in IsPlaying at once, without another frame.
    EXPECT_FALSE(s->IsPlaying());
}

}  // namespace
}  // namespace furrow::testing
