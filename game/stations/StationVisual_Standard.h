#pragma once
// The ring, plus a shock wave that plays for its configured duration when a visitor arrives.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/stations/StationVisual.h"

namespace furrow {

class StationVisual_Standard : public StationVisual {
public:
    void OnEnterStation(float time) override;
    void OnExitStation() override;

    // Editor values. A missing shock wave only skips it.
    Ref<ParticleSystem> shockWaveParticle;
    // Not used by any operation.
    Ref<GameObject> activeEffect;
    Ref<GameObject> lightEffect;
};

}  // namespace furrow
