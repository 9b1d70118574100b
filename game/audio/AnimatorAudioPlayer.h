#pragma once
// Lets animation events play clips on the shared audio player.
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace furrow {

class AnimatorAudioPlayer : public Component {
public:
    void PlayAudio(AudioClip* clip);
    void StopAudio();

    bool mute = false;
};

}  // namespace furrow
