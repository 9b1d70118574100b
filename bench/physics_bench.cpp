// Figures for the physics layer on a farm-sized world: 2,000 small static plant colliders,
// 20 trigger volumes (farms) and 30 bodies driving circles through them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"

// Counts operator new calls across the benchmark binary. Weak, so that another counter in
// this binary takes precedence instead of clashing.
namespace {
// Relaxed order is enough because only the total matters and no other data is published through
// it. If another counter's definitions replace the weak ones below, this one stays unchanged.
std::atomic<long> gNewCalls{0};
void* CountedAlloc(std::size_t size) noexcept {
    gNewCalls.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the callers would take for a failed allocation, so a zero
    // size asks for one byte.
    return std::malloc(size != 0 ? size : 1);
}
}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// The throwing forms must never return null, so failure becomes bad_alloc here; the nothrow forms
// below hand the null back instead.
__attribute__((weak)) void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
__attribute__((weak)) void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
// Every form of delete goes to free because every form of new above uses malloc. The set has to be
// kept whole: a form left out would fall back to the library's and could pair with the wrong
// allocator.
__attribute__((weak)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace furrow {
namespace {

// Each layer number serves both as an index into collisionMasks and as a bit position in a 32-bit
// mask, so it must stay below 32.
constexpr int kBodyLayer = 8;
constexpr int kPlantLayer = 9;

// Keeps a body on a circle around the origin at a set speed, vertical velocity its own.
class CircleDriver : public Component {
public:
    Rigidbody* body = nullptr;
    float speed = 4.0f;
    void FixedUpdate() override {
        Vector3 p = body->Position();
        // The tangent is the position turned a quarter turn in the ground plane: at (4, y, 0) it
        // is (0, 0, 1), giving a velocity of 4 along z. Only the direction is renewed each step;
        // nothing pulls the body back to its original radius.
        Vector3 tangent = Normalized(Vector3(-p.z, 0.0f, p.x));
        Vector3 v = body->Velocity();
        // Keeping v.y leaves gravity and ground contact to act on the body.
        body->SetVelocity(Vector3(tangent.x * speed, v.y, tangent.z * speed));
    }
};

class EventCounter : public Component {
public:
    // Not owned. It must be set before the first trigger callback, since the handlers dereference
    // it unchecked; FarmWorld points all its farms at one shared total.
    long* events = nullptr;
    void OnTriggerEnter(Collider*) override { ++*events; }
    void OnTriggerStay(Collider*) override { ++*events; }
    void OnTriggerExit(Collider*) override { ++*events; }
};

// Builds the whole test world in its constructor and lets it run briefly, so a benchmark can start
// timing as soon as it has one. The collision masks it edits belong to the current project
// settings and outlive it, which is why the destructor puts them back to all ones.
struct FarmWorld {
    explicit FarmWorld(bool plantsBlockBodies) {
        auto& masks = ProjectSettings::Current().collisionMasks;
        // Starting from all ones makes the result independent of whatever masks were there before.
        masks.fill(0xFFFFFFFFu);
        if (!plantsBlockBodies) {
            // The pair is cleared in both rows so the table stays symmetric: the body row loses
            // bit 9 and the plant row loses bit 8.
            masks[kBodyLayer] &= ~(1u << kPlantLayer);
            masks[kPlantLayer] &= ~(1u << kBodyLayer);
        }
        physics = PhysicsSystem::Install(engine);
        // The scene has no build function, so its contents come from the GameObject::Create calls
        // below, which need the scene loaded first.
        engine.GetWorld().SetBuildList({{"farm", nullptr}});
        engine.GetWorld().LoadSceneNow(0);

        GameObject* ground = GameObject::Create("Ground");
        ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
        ground->AddComponent<BoxCollider>()->SetSize(Vector3(120, 1, 120));

        // 50 by 40 gives the 2,000 plants, from -30 to 28.8 on x and -24 to 22.8 on z. Neighbours
        // leave gaps of 0.8, narrower than a cart, so carts inside the field keep meeting plants
        // when the masks allow it.
        for (int x = 0; x < 50; ++x)
            for (int z = 0; z < 40; ++z) {
                GameObject* plant = GameObject::Create("Plant");
                plant->SetLayer(kPlantLayer);
                plant->transform()->SetPosition(
                    Vector3(-30.0f + x * 1.2f, 0.2f, -24.0f + z * 1.2f));
                plant->AddComponent<SphereCollider>()->SetRadius(0.2f);
            }
        // Five columns and four rows: farm 7 is column 2, row 1, so it stands at (0, 1, -6). The
        // boxes are 6 wide and 12 apart, so carts both enter and leave them.
        for (int i = 0; i < 20; ++i) {
            GameObject* farm = GameObject::Create("Farm");
            farm->transform()->SetPosition(
                Vector3(-24.0f + (i % 5) * 12.0f, 1.0f, -18.0f + (i / 5) * 12.0f));
            auto* box = farm->AddComponent<BoxCollider>();
            box->SetSize(Vector3(6, 2, 6));
            box->SetIsTrigger(true);
            farm->AddComponent<EventCounter>()->events = &events;
        }
        for (int i = 0; i < 30; ++i) {
            // Radii run from 4 to 27.2, well inside the ground's half width of 60, and the 0.7
            // radian step spreads the carts around the centre.
            float radius = 4.0f + 0.8f * i, angle = 0.7f * i;
            GameObject* cart = GameObject::Create("Cart");
            cart->SetLayer(kBodyLayer);
            cart->transform()->SetPosition(
                Vector3(radius * std::cos(angle), 0.5f, radius * std::sin(angle)));
            cart->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f));
            auto* rb = cart->AddComponent<Rigidbody>();
            // With rotation frozen the boxes slide upright instead of tumbling on contact, which
            // keeps the load steady.
            rb->SetFreezeRotation(true, true, true);
            auto* driver = cart->AddComponent<CircleDriver>();
            driver->body = rb;
        }
        // Moves the start-up frames and the first trigger entries out of the timed part.
        engine.RunFrames(30);
    }
    ~FarmWorld() { ProjectSettings::Current().collisionMasks.fill(0xFFFFFFFFu); }

    // Declared before physics, so it is destroyed after it and the physics system never outlives
    // the engine it was installed on.
    Engine engine;
    std::unique_ptr<PhysicsSystem> physics;
    long events = 0;
};

// One frame is one physics step (FixedUpdate drivers, sync, Bullet step, write-back,
// trigger pairs, dispatch) plus the frame loop's own small overhead.
void BM_PhysicsStepFarm(benchmark::State& state) {
    FarmWorld farm(state.range(0) != 0);
    // The constructor's frames have already counted events, so only the difference belongs to the
    // timed steps.
    long eventsBefore = farm.events;
    for (auto _ : state) farm.engine.Frame(1.0f / 60.0f);
    state.counters["colliders"] = farm.physics->ColliderCount();
    state.counters["triggerEventsPerStep"] = benchmark::Counter(
        static_cast<double>(farm.events - eventsBefore) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepFarm)
    ->ArgName("plantsBlockBodies")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

const Vector3 kToolSpots[] = {{-10, 0.2f, -5}, {3, 0.2f, 7}, {15, 0.2f, -12}, {-22, 0.2f, 18},
                              {0, 0.2f, 0},    {8, 0.2f, 8}, {-4, 0.2f, 20},  {25, 0.2f, -20}};

// A tool's capsule over the plants, the world unchanged since the last query.
void BM_CapsuleOverlapFarm(benchmark::State& state) {
    FarmWorld farm(false);
    // Room to spare: a capsule of radius 0.6 reaches plants whose centres lie within 0.8 of its
    // 2-unit segment, about 5.2 square units, and with one plant per 1.44 that is three or four
    // hits.
    Collider* buffer[16];
    const LayerMask plants{1u << kPlantLayer};
    size_t spot = 0;
    long found = 0;
    auto query = [&] {
        const Vector3& p = kToolSpots[spot++ % 8];
        return Physics::OverlapCapsuleNonAlloc(p, p + Vector3(2, 0, 0), 0.6f, buffer, 16, plants);
    };
    // Sixteen calls go through the eight spots twice.
    for (int i = 0; i < 16; ++i) query();  // the scratch reaches its largest size
    // Counted over a run of its own, away from the framework's bookkeeping.
    const long newBefore = gNewCalls.load();
    const uint64_t nativeBefore = PhysicsSystem::NativeAllocationCount();
    // 1,000 queries visit each spot 125 times. The count also appears in the counter names and in
    // the hitsPerQuery divisor, so all of them change together.
    for (int i = 0; i < 1000; ++i) found += query();
    state.counters["newPer1000Queries"] = static_cast<double>(gNewCalls.load() - newBefore);
    state.counters["bulletAllocsPer1000Queries"] =
        static_cast<double>(PhysicsSystem::NativeAllocationCount() - nativeBefore);
    state.counters["hitsPerQuery"] = static_cast<double>(found) / 1000.0;
    // Consuming the result keeps the compiler from dropping the query.
    for (auto _ : state) benchmark::DoNotOptimize(query());
}
BENCHMARK(BM_CapsuleOverlapFarm)->Unit(benchmark::kNanosecond);

// The first query after code moved something (here an object without colliders, as a
// camera or a UI element would): the query first rescans every physics transform.
void BM_CapsuleOverlapAfterTransformsMoved(benchmark::State& state) {
    FarmWorld farm(false);
    Collider* buffer[16];
    const LayerMask plants{1u << kPlantLayer};
    Transform* decor = GameObject::Create("Decor")->transform();
    size_t spot = 0;
    for (auto _ : state) {
        // Runs outside the timed span, so each iteration starts from a world that has just been
        // stepped.
        farm.engine.Frame(1.0f / 60.0f);
        // The position grows with spot, so consecutive iterations write different values and the
        // transform really moves.
        decor->SetPosition(Vector3(static_cast<float>(spot), 0, 0));
        const Vector3& p = kToolSpots[spot++ % 8];
        auto start = std::chrono::steady_clock::now();
        Physics::OverlapCapsuleNonAlloc(p, p + Vector3(2, 0, 0), 0.6f, buffer, 16, plants);
        // Reports seconds for the query alone; this works together with UseManualTime in the
        // registration below, without which the frame would be measured too.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_CapsuleOverlapAfterTransformsMoved)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace furrow
