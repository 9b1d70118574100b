/*
 * Binds the text names of ParticleSystem's fields and methods, and of its stop action's values, to
 * the C++ members behind them, in one function that does its work a single time.
 */
#include "engine/render/RenderTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/render/ParticleSystem.h"

namespace furrow {

void RegisterRenderTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so a call made while registration is still running
    // returns at once too.
    done = true;
    RegisterEnum<ParticleSystemStopAction>({{"None", ParticleSystemStopAction::None},
                                            {"Disable", ParticleSystemStopAction::Disable},
                                            {"Destroy", ParticleSystemStopAction::Destroy}});
    // Each cast names the signature with no arguments and no result, which picks that overload if
    // the method has several. The strings are the lookup names, so renaming one cuts off whatever
    // still uses the old name.
    RegisterComponent<ParticleSystem>("ParticleSystem")
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount, 0, 100000)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("emitDirection", &ParticleSystem::emitDirection)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("gravity", &ParticleSystem::gravity)
        .Method("Play", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Play))
        .Method("Stop", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Stop))
        .Method("Clear", static_cast<void (ParticleSystem::*)()>(&ParticleSystem::Clear));
}

}  // namespace furrow
