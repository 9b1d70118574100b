/*
 * Drives audio sources frame by frame at 60 frames a second and checks what is playing and how
 * loud the mix is. Test clips have a constant level and a length in frames, so an expected mix is
 * plain arithmetic: levels times volumes, added up. A test starts sources, advances with Frames,
 * and then reads IsPlaying, the voice count or the last mix. Changes to a source show in the mix
 * once further frames have run.
 */
#include <cmath>

#include "audio/AudioFixture.h"

namespace furrow::testing {
namespace {

TEST_F(AudioTest, IsPlayingFromPlayUntilTheClipHasPlayedItsLength) {
    struct Case {
        const char* name;
        AudioClip* clip;
    };
    const Case cases[] = {{"ten frames", Level(0.1f, 10)}, {"coin", Recipe("coin")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rounds a part-filled last frame up. The small subtraction absorbs float error: ten
        // frames computed as 10.000001 would otherwise round up to 11.
        const int frames = static_cast<int>(std::ceil(c.clip->Length() * 60.0f - 1e-4f));
        AudioSource* s = Source(c.clip);
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        Frames(frames - 1);
        EXPECT_TRUE(s->IsPlaying());
        Frames(1);
        EXPECT_FALSE(s->IsPlaying());
        EXPECT_EQ(audio->VoiceCount(), 0);
    }
}

TEST_F(AudioTest, ALoopingClipKeepsPlayingAndWraps) {
    AudioSource* s = Source(Level(0.1f, 10), true);
    s->Play();
    Frames(25);
    EXPECT_TRUE(s->IsPlaying());
    // 25 frames are two passes of ten plus five, so the position is 5/60 s.
    EXPECT_NEAR(s->Time(), 5.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(MixIs(0.1f));
    s->loop = false;  // takes effect while playing: this pass is the last
    Frames(5);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayRestartsTheClipAndStopIsImmediate) {
    AudioSource* s = Source(Level(0.1f, 10));
    s->Play();
    Frames(6);
    s->Play();
    // 6 + 9 = 15 frames exceed the clip's ten, so it still plays only because the second Play
    // rewound it.
    Frames(9);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(audio->VoiceCount(), 1);
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0);
    Frames(1);
    EXPECT_LT(std::fabs(audio->LastMix().back()), 1e-6f);
}

TEST_F(AudioTest, OverlappingOneShotsOnSeparateSourcesMixAndEndOnTheirOwn) {
    AudioSource* a = Source();
    AudioSource* b = Source();
    a->PlayOneShot(Level(0.1f, 10));
    Frames(5);
    // 0.2 at half volume adds 0.1 to a's 0.1.
    b->PlayOneShot(Level(0.2f, 10), 0.5f);
    Frames(1);
    EXPECT_TRUE(MixIs(0.2f));
    Frames(4);  // a's tenth frame
    EXPECT_TRUE(MixIs(0.2f));
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    Frames(1);
    EXPECT_TRUE(MixIs(0.1f));
    Frames(4);
    EXPECT_FALSE(b->IsPlaying());
}

TEST_F(AudioTest, PlayOneShotKeepsTheSourcesClip) {
    // Had this clip started too, the mix below would be 0.4 instead of 0.1.
    AudioClip* music = Level(0.3f, 100);
    AudioSource* s = Source(music);
    s->PlayOneShot(Level(0.1f, 3));
    EXPECT_EQ(s->clip, music);
    EXPECT_TRUE(s->IsPlaying());
    Frames(2);
    EXPECT_TRUE(MixIs(0.1f));  // the clip itself did not start
    Frames(1);
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_EQ(s->clip, music);
}

TEST_F(AudioTest, MuteSilencesOnlyItsSourceAndTheMasterSilencesAll) {
    AudioSource* a = Source(Level(0.1f, 10), true);
    AudioSource* b = Source(Level(0.2f, 10), true);
    a->Play();
    b->Play();
    a->mute = true;
    Frames(2);  // the gain glides for a few milliseconds; the second frame is settled
    EXPECT_TRUE(MixIs(0.2f));
    EXPECT_TRUE(a->IsPlaying());
    a->mute = false;
    // b now gives 0.1, and with a's 0.1 back the sum is 0.2 again.
    b->volume = 0.5f;
    Frames(2);
    EXPECT_TRUE(MixIs(0.2f));

    audio->SetMuted(true);
    Frames(2);
    EXPECT_TRUE(MixIs(0.0f));
    EXPECT_TRUE(a->IsPlaying() && b->IsPlaying());
    audio->SetMuted(false);
    // Half of 0.1 + 0.1, as b keeps its own volume of 0.5.
    audio->SetMasterVolume(0.5f);
    Frames(2);
    EXPECT_TRUE(MixIs(0.1f));
}

TEST_F(AudioTest, OnlyAnActiveSourcePlaysAndDeactivationStopsIt) {
    GameObject* go = GameObject::Create("Jukebox");
    // Deactivated before the component is added, so that nothing starts before the explicit Play
    // is tested.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip.Reset(Level(0.1f, 10));
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    go->SetActive(true);  // play on awake
    EXPECT_TRUE(s->IsPlaying());
    s->PlayOneShot(Level(0.2f, 10));
    go->SetActive(false);
    EXPECT_FALSE(s->IsPlaying());
    Frames(2);
    EXPECT_TRUE(MixIs(0.0f));
}

}  // namespace
}  // namespace furrow::testing
