/*
 * Checks the audio layer on the null backend: pooled sources, the clip events built on them, the
 * shared player and the button clicks. An event asks AudioManager for a source, the manager takes
 * one from the pool of that clip type, and the event keeps it in cachedSource for later stops and
 * volume changes. Sources return to use once their sound has ended, so a cached one may meanwhile
 * carry another event's clip. The manager must exist before anything can play, and clips end only
 * as frames are run.
 */
#include <set>

#include "engine/audio/AudioListener.h"
#include "engine/math/Random.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/audio/AnimatorAudioPlayer.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/ButtonAudioSetter.h"
#include "game/audio/HyperAudioEvent_Random.h"
#include "game/audio/HyperAudioEvent_Sequenced.h"
#include "game/audio/HyperAudioEvent_Simple.h"
#include "game/audio/HyperAudioEvent_loop.h"
#include "shell/ShellFixture.h"

namespace furrow {
namespace {

class SoundTest : public testing::ShellTest {
protected:
    // A clip lasting exactly `frames` frames with the null backend.
    AudioClip* Clip(int frames) {
        clips.push_back(std::make_unique<AudioClip>());
        // A second has 60 frames here, so 10 frames need a sixth of kFrequency in samples.
        clips.back()->SetSamples(
            std::vector<float>(static_cast<size_t>(frames * AudioClip::kFrequency / 60), 0.1f));
        // The vector owns the clips through pointers, so the address returned here stays valid
        // when later calls make it grow.
        return clips.back().get();
    }
    AudioManager* Manager() { return GameObject::Create("Audio")->AddComponent<AudioManager>(); }
    // Using find leaves Sources untouched when a type has not been played yet, and gives nullptr
    // for it. It needs a live manager.
    AudioSourcePool* Pool(ClipType type) {
        auto it = AudioManager::instance->Sources.find(type);
        return it == AudioManager::instance->Sources.end() ? nullptr : it->second.Get();
    }
    std::vector<std::unique_ptr<AudioClip>> clips;
};

TEST_F(SoundTest, OverlappingEffectsGrowThePoolAndLaterOnesReuseFreeSourcesInPoolOrder) {
    AudioManager* manager = Manager();
    AudioClip* shortClip = Clip(10);
    AudioClip* longClip = Clip(20);
    AudioSource* first = AudioManager::PlayClip(shortClip, ClipType::sfx, 0.5f, false);
    // The first source is still playing, so this call has to be given another one.
    AudioSource* second = AudioManager::PlayClip(longClip, ClipType::sfx, 0.5f, false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsPlaying() && second->IsPlaying());
    AudioSourcePool* pool = Pool(ClipType::sfx);
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->gameObject()->Name(), "sfx");
    EXPECT_EQ(pool->transform()->Parent(), manager->transform());

    // 25 frames outlast both the 10-frame and the 20-frame clip.
    Frames(25);  // both have ended
    EXPECT_FALSE(first->IsPlaying() || second->IsPlaying());
    // Both sources are free, so the first in pool order is taken. The next call finds it busy and
    // takes the second, and the third call finds none free and grows the pool to 3.
    EXPECT_EQ(AudioManager::PlayClip(shortClip, ClipType::sfx, 1, false), first);
    EXPECT_EQ(AudioManager::PlayClip(shortClip, ClipType::sfx, 1, false), second);
    EXPECT_EQ(pool->AllSource.size(), 2u);
    EXPECT_NE(AudioManager::PlayClip(shortClip, ClipType::sfx, 1, false), nullptr);
    EXPECT_EQ(pool->AllSource.size(), 3u);

    // Music has its own pool; a one-shot is left to finish when asked to stop.
    AudioManager::PlayClip(longClip, ClipType::music, 1, true);
    EXPECT_EQ(Pool(ClipType::music)->gameObject()->Name(), "music");
    AudioManager::StopSource(ClipType::sfx, first);
    EXPECT_TRUE(first->IsPlaying());
}

TEST_F(SoundTest, ASequencedEventPlaysItsClipsInTurn) {
    Manager();
    HyperAudioEvent_Sequenced event;
    AudioClip* c[] = {Clip(5), Clip(5), Clip(5)};
    event.clips = {c[0], c[1], c[2]};
    std::vector<AudioClip*> played;
    // Five plays over three clips run past the end once, so the fourth starts again at c[0]. The
    // source is read after each play because the event may be given a different one each time.
    for (int i = 0; i < 5; ++i) {
        event.PlayClip();
        played.push_back(event.cachedSource->clip.Get());
    }
    EXPECT_EQ(played, (std::vector<AudioClip*>{c[0], c[1], c[2], c[0], c[1]}));
}

TEST_F(SoundTest, RandomEventsDrawClipsAndVolumesFromTheirRanges) {
    Manager();
    // A fixed seed makes the draws the same on each run, so the checks on the spread below cannot
    // fail by chance.
    Random::InitState(7);
    HyperAudioEvent_Random event;
    AudioClip* a = Clip(1);
    AudioClip* b = Clip(1);
    event.clips = {a, b};
    event.volumeRange = {0.3f, 0.6f};
    std::set<AudioClip*> seen;
    std::set<float> volumes;
    for (int i = 0; i < 40; ++i) {
        event.PlayClip();
        seen.insert(event.cachedSource->clip.Get());
        float v = event.cachedSource->volume;
        EXPECT_TRUE(v >= 0.3f && v <= 0.6f) << v;
        volumes.insert(v);
        EXPECT_FALSE(event.cachedSource->loop);
    }
    EXPECT_EQ(seen, (std::set<AudioClip*>{a, b}));
    // More than 10 different values show that the volume is drawn from within the range and not
    // just picked from its two ends.
    EXPECT_GT(volumes.size(), 10u);
}

TEST_F(SoundTest, ALoopStopsAndTurnsOnlyWhileItsSourceStillCarriesItsClip) {
    HyperAudioEvent_loop loop;
    loop.clip = Clip(30);
    loop.PlayClip();  // no manager: nothing plays, nothing is kept
    EXPECT_FALSE(loop.cachedSource);

    Manager();
    loop.PlayClip();
    AudioSource* source = loop.cachedSource.Get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    // 40 frames exceed the clip's 30, so a one-shot would have ended by now.
    Frames(40);
    EXPECT_TRUE(source->IsPlaying());  // looping past its length
    loop.SetVolume(0.25f);
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    loop.StopAudio();
    EXPECT_FALSE(source->IsPlaying());

    HyperAudioEvent_Simple other;
    other.clip = Clip(30);
    other.PlayClip();
    ASSERT_EQ(other.cachedSource.Get(), source);  // the pool handed the source on
    // The loop still has this source cached, but the source now carries the other event's clip.
    // Both calls compare the clip first and so leave the other sound alone: it plays on, and its
    // volume is neither 0.25 nor 0.9.
    loop.StopAudio();
    loop.SetVolume(0.9f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_F(SoundTest, ASecondManagerRemovesItselfAndPositionalPlaysNeedTheListenerArea) {
    GameObject::Create("Ears")->AddComponent<AudioListener>();
    AudioManager* first = Manager();
    first->ListenerArea = {10, 10};
    // A Ref turns empty once its object is destroyed, so the check below can be made after the
    // second manager has removed itself.
    Ref<AudioManager> second = Manager();
    Frames(1);
    EXPECT_EQ(AudioManager::instance.Get(), first);
    EXPECT_FALSE(second);

    AudioClip* clip = Clip(5);
    // The listener is at the origin and the area of 10 by 10 reaches 10 to each side of it: x = 5
    // with z = -9 lies inside, while x = 12 and z = -11 are each outside on one axis.
    EXPECT_NE(AudioManager::PlayClip(clip, ClipType::sfx, {5, 0, -9}, 1, false), nullptr);
    EXPECT_EQ(AudioManager::PlayClip(clip, ClipType::sfx, {12, 0, 0}, 1, false), nullptr);
    EXPECT_EQ(AudioManager::PlayClip(clip, ClipType::sfx, {0, 0, -11}, 1, false), nullptr);
}

TEST_F(SoundTest, TheSharedPlayerPlaysOneShotsUnderItsStoredMute) {
    AudioPlayer::Play(Clip(5));  // no player yet: nothing
    // The value is stored before the player's object is activated, because the player reads it on
    // waking.
    Prefs::SetInt("AudioPlayer", 1);
    GameObject* go = GameObject::Create("Player");
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* player = go->AddComponent<AudioPlayer>();
    player->audioSource = source;
    go->SetActive(true);
    EXPECT_EQ(AudioPlayer::Instance.Get(), player);
    EXPECT_TRUE(source->mute);

    auto* animated = GameObject::Create("Animated")->AddComponent<AnimatorAudioPlayer>();
    animated->mute = true;
    // The component's own mute stops the call before anything plays. The source's mute only
    // silences it: with that still set, the second PlayAudio below does start the source.
    animated->PlayAudio(Clip(5));
    EXPECT_FALSE(source->IsPlaying());
    animated->mute = false;
    animated->PlayAudio(Clip(5));
    EXPECT_TRUE(source->IsPlaying());
    animated->StopAudio();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundTest, EveryButtonOfTheSceneAtTheFirstFrameClicksAndLaterOnesDoNot) {
    Manager();
    HyperAudioEvent_Simple click;
    click.clip = Clip(2);
    GameObject* hidden = GameObject::Create("Hidden");
    auto* inactiveButton = Element("Inactive", hidden)->AddComponent<Button>();
    // The button is added first and its parent switched off afterwards, so the setter meets a
    // button that is inactive in the hierarchy.
    hidden->SetActive(false);
    auto* button = Element("Active", nullptr)->AddComponent<Button>();
    // The setter collects the buttons at its first frame, so the event can still be assigned after
    // it is added.
    GameObject::Create("Setter")->AddComponent<ButtonAudioSetter>()->audioEvent = &click;
    Frames(1);
    auto* late = Element("Late", nullptr)->AddComponent<Button>();

    late->onClick.Invoke();
    EXPECT_FALSE(click.cachedSource);
    button->onClick.Invoke();
    ASSERT_TRUE(click.cachedSource);
    EXPECT_EQ(click.cachedSource->clip.Get(), click.clip.Get());
    // Emptying the cached source lets the last check show that the inactive button's click filled
    // it again.
    click.cachedSource.Reset();
    inactiveButton->onClick.Invoke();
    EXPECT_TRUE(click.cachedSource);
}

TEST_F(SoundTest, ThePoolsFreeSourceLineIsWrittenOnlyBehindTheDebugSwitch) {
    Manager();
    // This play creates the sfx pool, so there is a pool that could write its line during the
    // quiet frames.
    AudioManager::PlayClip(Clip(2), ClipType::sfx, 1, false);
    log::Capture quiet;
    Frames(3);
    for (const auto& line : quiet.Lines()) EXPECT_NE(line.channel, log::Channel::Game) << line.text;

    AudioSourcePool::logFreeSources = true;
    log::Capture loud;
    Frames(2);
    // The pool writes one line a frame, so two frames give exactly two.
    EXPECT_EQ(loud.Count(log::Channel::Game, "sfx free sources: 0"), 2);
}

}  // namespace
}  // namespace furrow
