/*
 * Switches the shock wave's object on when a visitor enters and off after the wave's duration or
 * on leaving, whichever comes first, and leaves the ring to the base class.
 */
#include "game/stations/StationVisual_Standard.h"

#include "game/core/ComponentExtentions.h"

namespace furrow {

void StationVisual_Standard::OnEnterStation(float time) {
    if (ParticleSystem* wave = shockWaveParticle.Get()) {
        wave->gameObject()->SetActive(true);
        Ref<ParticleSystem> waveRef(wave);
        ComponentExtentions::Invoke(
            this,
            [waveRef] {
                // Looked up again because the wave may be gone by then.
                if (ParticleSystem* w = waveRef.Get()) w->gameObject()->SetActive(false);
            },
            wave->duration);
    }
    StartFillBar(time);
}

void StationVisual_Standard::OnExitStation() {
    if (ParticleSystem* wave = shockWaveParticle.Get()) wave->gameObject()->SetActive(false);
    StationVisual::OnExitStation();
}

}  // namespace furrow
