/*
 * An event with one fixed clip, returned unchanged at every play.
 */
#pragma once
#include "game/audio/HyperAudioEvent.h"

namespace furrow {

class HyperAudioEvent_Simple : public HyperAudioEvent {
public:
    AudioClip* GetClip() override { return clip.Get(); }

    Ref<AudioClip> clip;
};

}  // namespace furrow
