#pragma once
// Plays a clip on its object, plus any number of one-shots on top. The source's state lives
// here on the game thread; the audio system hands voices to the mixer and reports back when
// a clip has played to its end, so IsPlaying turns false in the frame the sound ends.
//
// Only an active and enabled source plays; disabling it stops everything at once.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace furrow {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    bool loop = false;
    bool mute = false;        // silences this source only; it goes on playing
    bool playOnAwake = true;  // plays the clip whenever enabled

    // Plays the clip from its start (restarting it); one-shots go on.
    void Play();
    // Stops the clip and every one-shot at once.
    void Stop();
    // Plays the given clip once on top, at volume × volumeScale; the source's clip stays.
    void PlayOneShot(AudioClip* oneShot);
    void PlayOneShot(AudioClip* oneShot, float volumeScale);

    // The clip or a one-shot is playing (true right after Play).
    bool IsPlaying() const { return voice_ != 0 || !oneShots_.empty(); }
    // Seconds into the clip, as of the last frame.
    float Time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void VoiceEnded(uint32_t id);

    uint32_t voice_ = 0;
    std::vector<uint32_t> oneShots_;
    float time_ = 0.0f;
};

}  // namespace furrow
