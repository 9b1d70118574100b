#pragma once
#include "game/audio/HyperAudioEvent.h"

namespace furrow {

// A looping sound that can be stopped and turned up or down while its source still plays it.
class HyperAudioEvent_loop : public HyperAudioEvent {
public:
    bool loop() const override { return true; }
    AudioClip* GetClip() override { return clip.Get(); }

    // Both act only while the cached source still carries this event's clip: once the pool
    // has handed the source to another sound, it is no longer this event's to touch.
    void StopAudio();
    void SetVolume(float volume);

    Ref<AudioClip> clip;

private:
    AudioSource* OwnSource() const;
};

}  // namespace furrow
