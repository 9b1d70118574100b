#pragma once
// The vehicle's own sounds: an engine loop whose volume follows the speed over the ground,
// and a click with a light vibration when the vehicle bumps into a fence or rock.
#include "engine/scene/Component.h"
#include "game/audio/HyperAudioEvent.h"
#include "game/audio/HyperAudioEvent_loop.h"
#include "game/vehicle/Movement_Directional.h"

namespace furrow {

class VehicleAudio : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The share of full volume the engine plays at now (0 before it starts).
    float EngineLevel() const { return level_; }

    Ref<Movement_Directional> movement;
    Ref<HyperAudioEvent_loop> engineLoop;
    Ref<HyperAudioEvent> bumpSound;
    // Engine volume standing still and at the mover's full linear speed.
    float idleVolume = 0.08f;
    float fullVolume = 0.35f;
    // Seconds for the volume to follow a change of speed.
    float smoothTime = 0.15f;

private:
    void OnBumped();

    float level_ = 0.0f;
    bool playing_ = false;
};

}  // namespace furrow
