#pragma once
// Gives every button of the active scene, inactive ones included, a click sound before the
// first frame. Buttons made later stay silent.
#include "engine/scene/Component.h"
#include "game/audio/HyperAudioEvent.h"

namespace furrow {

class ButtonAudioSetter : public Component {
public:
    void Start() override;

    Ref<HyperAudioEvent> audioEvent;
};

}  // namespace furrow
