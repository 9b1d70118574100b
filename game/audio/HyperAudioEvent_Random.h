#pragma once
#include <vector>

#include "game/audio/HyperAudioEvent.h"

namespace furrow {

// One of its clips, drawn uniformly at every play.
class HyperAudioEvent_Random : public HyperAudioEvent {
public:
    AudioClip* GetClip() override;

    std::vector<Ref<AudioClip>> clips;
};

}  // namespace furrow
