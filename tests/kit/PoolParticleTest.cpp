/*
 * Runs particle systems through the real engine loop and checks when they play, stop, finish and
 * go back to their pools. Plain systems come first: looping, one-shot and parent-with-child cases.
 * Then come the two pooled wrappers, which return differently: PooledParticleSystem comes back
 * because its stop action deactivates the object, while ParticlePool comes back after a set
 * duration and stays active. Frames are 1/60 s long here, so the frame counts are chosen to fall
 * on either side of the configured durations and lifetimes. Prototypes live in the prototype scene
 * and also serve as the keys that find their pools.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/GameTypes.h"
#include "game/core/ParticlePool.h"
#include "game/core/Pool.h"
#include "game/core/PooledParticleSpawner.h"
#include "game/core/PooledParticleSystem.h"
#include "support/EngineFixture.h"

namespace furrow {
namespace {

class PoolParticleTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        Pool::InitPool();
        LoadScenes({{"level", [](Scene&) {}}});
    }

    // A one-shot burst of 5 particles living 0.5 s.
    static ParticleSystem* Burst(GameObject* go) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = 0.1f;
        ps->burstCount = 5;
        ps->emissionRate = 0.0f;
        ps->startLifetime = 0.5f;
        return ps;
    }
};

TEST_F(PoolParticleTest, ParticleSystemPlaysStopsAndRunsItsStopActionWhenFinished) {
    GameObject* go = GameObject::Create("Fountain");
    // The object is switched off before the component is added so that playOnAwake is already
    // false when it first becomes active. Otherwise the system could start with its default
    // settings.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    ps->duration = 0.5f;
    ps->emissionRate = 20.0f;
    ps->startLifetime = 0.25f;
    ps->stopAction = ParticleSystemStopAction::Disable;
    go->SetActive(true);
    Frames(5);
    EXPECT_FALSE(ps->IsPlaying());

    ps->Play();
    Frames(120);
    EXPECT_TRUE(ps->IsPlaying()) << "a loop goes on past its duration";
    // At 20 particles a second, each living 0.25 s, about 20 * 0.25 = 5 are alive at once. The
    // range 4 to 6 allows for a birth or death falling on the frame boundary.
    EXPECT_GE(ps->ParticleCount(), 4);
    EXPECT_LE(ps->ParticleCount(), 6);

    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    // The youngest particle has up to 0.25 s left, which is 15 frames. After 10 frames some are
    // still alive and hold back the Disable action; after 20 the last has died and the object is
    // switched off.
    Frames(10);
    EXPECT_TRUE(go->ActiveSelf()) << "live particles keep it from finishing";
    Frames(10);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(go->ActiveSelf());
}

TEST_F(PoolParticleTest, ANonLoopingCycleFinishesWhenItsLastParticleDies) {
    GameObject* go = GameObject::Create("Puff");
    ParticleSystem* ps = Burst(go);  // plays on awake
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 5);
    // Frame 21 is at 0.35 s, past the 0.1 s of emission but short of the 0.5 s lifetime. Frame 36,
    // at 0.6 s, is past both.
    Frames(20);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "still playing while its particles live";
    Frames(15);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(go->ActiveSelf()) << "no stop action set";
}

TEST_F(PoolParticleTest, PlayAndClearReachChildrenOnlyWhenAsked) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform());
    ParticleSystem* outer = Burst(parent);
    ParticleSystem* inner = Burst(child);
    outer->playOnAwake = inner->playOnAwake = false;
    // Forty frames last about 0.67 s, longer than a burst particle lives, so nothing begun on
    // awake can blur the explicit Play calls below.
    Frames(40);

    outer->Play(false);
    EXPECT_FALSE(inner->IsPlaying());
    outer->Play();
    EXPECT_TRUE(inner->IsPlaying());
    Frames(1);
    outer->Clear(false);
    EXPECT_EQ(outer->ParticleCount(), 0);
    EXPECT_EQ(inner->ParticleCount(), 5);
    outer->Clear();
    EXPECT_EQ(inner->ParticleCount(), 0);
}

TEST_F(PoolParticleTest, PooledParticleSystemComesBackWhenItsEffectDeactivatesIt) {
    GameObject* prototype = world().PrototypeScene().CreateObject("Puff");
    Burst(prototype)->stopAction = ParticleSystemStopAction::Disable;
    auto* prefab = prototype->AddComponent<PooledParticleSystem>();

    PooledParticleSystem* puff = prefab->Create(Vector3(1.0f, 2.0f, 3.0f));
    ASSERT_NE(puff, nullptr);
    ASSERT_NE(puff->MyParticleSystem(), nullptr);
    EXPECT_EQ(puff->transform()->Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(puff->MyParticleSystem()->IsPlaying());
    EXPECT_EQ(puff->MyParticleSystem()->ParticleCount(), 0) << "left-over particles are cleared";
    Pool* pool = Pool::GetPool(prefab);
    EXPECT_EQ(pool->AvailableCount(), 0u);

    Frames(1);
    EXPECT_EQ(puff->MyParticleSystem()->ParticleCount(), 5);
    // The burst's particles die after 0.5 s, about 30 frames. The Disable stop action then
    // deactivates the object, and that deactivation alone puts it back in the pool.
    Frames(40);
    EXPECT_FALSE(puff->gameObject()->ActiveSelf());
    EXPECT_EQ(pool->AvailableCount(), 1u);

    auto* spawner = GameObject::Create("Spawner")->AddComponent<PooledParticleSpawner>();
    spawner->particlePrefab = prefab;
    spawner->transform()->SetPosition(Vector3(4.0f, 0.0f, 4.0f));
    spawner->SpawnAtSelf();
    EXPECT_TRUE(puff->gameObject()->ActiveSelf()) << "the same instance is reused";
    EXPECT_EQ(puff->transform()->Position(), Vector3(4.0f, 0.0f, 4.0f));
}

TEST_F(PoolParticleTest, ParticlePoolInstancesWaitActiveAndReturnByFinish) {
    GameObject* prototype = world().PrototypeScene().CreateObject("Sparks");
    auto* ps = prototype->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    auto* prefab = prototype->AddComponent<ParticlePool>();
    prefab->Particle = ps;
    prefab->ParticleDuration = 0.5f;

    Pool* pool = Pool::GetPool(prefab);
    EXPECT_EQ(pool->AvailableCount(), 1u) << "a fresh instance is queued at once";

    ParticlePool* sparks = prefab->Play(Vector3(0.0f, 1.0f, 0.0f), 2.0f, true);
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->transform()->LocalScale(), Vector3(2.0f));
    EXPECT_EQ(sparks->transform()->LocalPosition(), Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_NE(sparks->Particle.Get(), ps) << "the clone plays its own particle system";
    EXPECT_TRUE(sparks->Particle->IsPlaying());
    EXPECT_EQ(pool->AvailableCount(), 0u);

    // ParticleDuration is 0.5 s, or 30 frames, so frame 31 is just past it. The looping system
    // would never end by itself; the duration has to stop it and queue the instance.
    Frames(31);
    EXPECT_FALSE(sparks->Particle->IsPlaying());
    EXPECT_TRUE(sparks->gameObject()->ActiveSelf());
    EXPECT_EQ(pool->AvailableCount(), 1u);
    EXPECT_EQ(prefab->Play(Vector3(0.0f), 1.0f, false), sparks);
}

}  // namespace
}  // namespace furrow
