#pragma once
// A development aid: Space plays a sound event, B starts and N stops a loop, the up and down
// arrows turn the loop's volume by a tenth.
#include "engine/scene/Component.h"
#include "game/audio/HyperAudioEvent.h"
#include "game/audio/HyperAudioEvent_loop.h"

namespace furrow {

class AudioTest : public Component {
public:
    void Update() override;

    Ref<HyperAudioEvent> audioevent;
    Ref<HyperAudioEvent_loop> Loop;
    float Volume = 0.0f;
};

}  // namespace furrow
