#pragma once
#include <vector>

#include "game/audio/HyperAudioEvent.h"

namespace furrow {

// Its clips in turn, starting over after the last.
class HyperAudioEvent_Sequenced : public HyperAudioEvent {
public:
    AudioClip* GetClip() override;

    std::vector<Ref<AudioClip>> clips;
    int CurrentIndex = 0;
};

}  // namespace furrow
