/*
 * Registers the core kit's components under string names, together with the fields and methods
 * that can be reached by name. RegisterCoreKitTypes does everything in one pass behind a static
 * flag, starting with the render types. The order inside the pass matters, because a type that
 * inherits entries comes after the base that supplies them. The nested DelayedAction struct is not
 * a component and lists its own fields in Describe.
 */
#include "game/core/CoreKitTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Transform.h"
#include "game/core/ActionRepeater.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DelayedActionRunner.h"
#include "game/core/DelayedActionSequence.h"
#include "game/core/ParticlePool.h"
#include "game/core/Pool.h"
#include "game/core/PooledMonobehaviour.h"
#include "game/core/PooledParticleSpawner.h"
#include "game/core/PooledParticleSystem.h"
#include "game/core/TamarindStateMachine.h"
#include "game/core/VelmontStateMachine.h"

namespace furrow {

// The elements of DelayedActionSequence::actions are plain structs, so their fields are listed
// here and not in a RegisterComponent call.
void DelayedActionSequence::DelayedAction::Describe(StructFields<DelayedAction>& fields) {
    fields.Field("action", &DelayedAction::action).Field("delay", &DelayedAction::delay);
}

namespace {
// Each pooled copy is a whole object tree made up front; far more than any level shows at once.
constexpr int kMaxPoolSize = 10000;
}  // namespace

void RegisterCoreKitTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work begins, so a nested call made during registration returns at once.
    done = true;
    RegisterRenderTypes();

    // Bases first, so that concrete states and machines can inherit their registrations.
    RegisterComponent<Tamarind::FSM::State>("Tamarind.FSM.State");
    using TamarindMachine = Tamarind::FSM::StateMachine<Tamarind::FSM::State>;
    // The alias names the machine built over the base State. A machine over another state type is
    // a different class and needs its own registration.
    RegisterComponent<TamarindMachine>("Tamarind.FSM.StateMachine")
        .Field("initialState", &TamarindMachine::initialState)
        .Method("ChangeState", &TamarindMachine::ChangeState);
    RegisterComponent<Velmont::FSM::State>("Velmont.FSM.State");
    using VelmontMachine = Velmont::FSM::StateMachine<Velmont::FSM::State>;
    RegisterComponent<VelmontMachine>("Velmont.FSM.StateMachine")
        .Field("initialState", &VelmontMachine::initialState)
        .Method("SetCurrentState", &VelmontMachine::SetCurrentState);

    // initialPoolSize is registered with the bounds 0 and kMaxPoolSize. The cast on PreLoad picks
    // the overload without arguments, since the bare name would be ambiguous.
    RegisterComponent<PooledMonobehaviour>("PooledMonobehaviour")
        .Field("initialPoolSize", &PooledMonobehaviour::initialPoolSize, 0, kMaxPoolSize)
        .Field("OneTimeUse", &PooledMonobehaviour::OneTimeUse)
        .Field("disableOnParentDisable", &PooledMonobehaviour::disableOnParentDisable)
        .Method("PreLoad",
                static_cast<void (PooledMonobehaviour::*)()>(&PooledMonobehaviour::PreLoad));
    RegisterComponent<Pool>("Pool").Field("prefab", &Pool::prefab);
    // Inherit takes over the PooledMonobehaviour entries, so this must stay below that
    // registration; only the members added by ParticlePool are listed.
    RegisterComponent<ParticlePool>("ParticlePool")
        .Inherit<PooledMonobehaviour>()
        .Field("Particle", &ParticlePool::Particle)
        .Field("ParticleDuration", &ParticlePool::ParticleDuration)
        .Method("CountDown", &ParticlePool::CountDown)
        .Method("Finish", &ParticlePool::Finish)
        .Method("PlayOneTimeUse", &ParticlePool::PlayOneTimeUse)
        .Method("Attach", &ParticlePool::Attach);
    // Adds no fields of its own; the pool settings come from the inherited base.
    RegisterComponent<PooledParticleSystem>("PooledParticleSystem")
        .Inherit<PooledMonobehaviour>()
        .Method("Create_Void", &PooledParticleSystem::Create_Void);
    RegisterComponent<PooledParticleSpawner>("PooledParticleSpawner")
        .Field("particlePrefab", &PooledParticleSpawner::particlePrefab)
        .Method("SpawnAtSelf", &PooledParticleSpawner::SpawnAtSelf);

    RegisterComponent<DelayedActionRunner>("DelayedActionRunner")
        .Field("action", &DelayedActionRunner::action)
        .Field("delay", &DelayedActionRunner::delay)
        .Method("Run", &DelayedActionRunner::Run);
    RegisterComponent<DelayedActionSequence>("DelayedActionSequence")
        .Field("actions", &DelayedActionSequence::actions)
        .Method("Run", &DelayedActionSequence::Run);
    // RunAction is private; its address can be taken here because ActionRepeater declares this
    // function a friend. The current duration and timer are left out, as they are run-time state
    // set by Start and Update.
    RegisterComponent<ActionRepeater>("ActionRepeater")
        .Field("durationRange", &ActionRepeater::durationRange)
        .Field("useUncaledTime", &ActionRepeater::useUncaledTime)
        .Field("offset", &ActionRepeater::offset)
        .Field("action", &ActionRepeater::action)
        .Method("RunAction", &ActionRepeater::RunAction);
    // Registered by name alone: it has no settings, and its Instance creates the component from
    // code.
    RegisterComponent<CoroutineRunner>("CoroutineRunner");
}

}  // namespace furrow
