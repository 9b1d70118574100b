#pragma once
// A headless engine with the null audio backend and an empty live scene. Clips of a constant
// level make the mix easy to read: two sources at 0.1 and 0.2 mix to 0.3.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class AudioTest : public EngineTest {
public:
    static constexpr int kSamplesPerFrame = AudioClip::kFrequency / 60;

    void SetUp() override {
        EngineTest::SetUp();
        audio = std::make_unique<AudioSystem>(*engine);
        LoadScenes({{"test", [](Scene&) {}}});
    }
    void TearDown() override {
        audio.reset();
        EngineTest::TearDown();
    }

    // A clip lasting exactly `frames` frames at one level.
    AudioClip* Level(float level, int frames) {
        clips.push_back(std::make_unique<AudioClip>());
        clips.back()->SetSamples(
            std::vector<float>(static_cast<size_t>(frames * kSamplesPerFrame), level));
        return clips.back().get();
    }
    AudioClip* Recipe(const char* name) {
        clips.push_back(std::make_unique<AudioClip>());
        EXPECT_TRUE(clips.back()->SetRecipe(name)) << name;
        return clips.back().get();
    }
    AudioSource* Source(AudioClip* clip = nullptr, bool loop = false) {
        auto* s = GameObject::Create("Source")->AddComponent<AudioSource>();
        s->clip.Reset(clip);
        s->loop = loop;
        return s;
    }
    // Every sample of the last frame's mix is near `level`.
    ::testing::AssertionResult MixIs(float level) {
        const auto& mix = audio->LastMix();
        if (mix.size() != static_cast<size_t>(kSamplesPerFrame))
            return ::testing::AssertionFailure() << "mixed " << mix.size() << " samples";
        for (size_t i = 0; i < mix.size(); ++i)
            if (std::fabs(mix[i] - level) > 1e-5f)
                return ::testing::AssertionFailure() << "sample " << i << " is " << mix[i];
        return ::testing::AssertionSuccess();
    }

    std::vector<std::unique_ptr<AudioClip>> clips;
    std::unique_ptr<AudioSystem> audio;
};

}  // namespace furrow::testing
