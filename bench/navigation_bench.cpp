// Figures for the navigation layer: the crowd step per frame, a full bake of a level-sized
// area, and the re-bake after one obstacle moves (only its tiles are rebuilt).
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"

namespace furrow {
namespace {

// The ground spans -40 to 40 on x and z, and the same constant bounds the random agent positions,
// so both change together.
constexpr float kHalf = 40.0f;  // an 80 x 80 level

// Puts the dimensions in the source component's own size field and leaves the transform's scale
// alone; position and yaw go through the transform, so a later SetPosition on the returned object
// is what moves the source.
GameObject* Box(Scene& scene, const Vector3& position, const Vector3& size, float yaw,
                NavMeshSource::Kind kind) {
    GameObject* go = scene.CreateObject("box");
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    auto* s = go->AddComponent<NavMeshSource>();
    s->kind = kind;
    s->size = size;
    return go;
}

// Ground plus 40 obstacles of mixed sizes and turns on an 8 x 5 grid; returns the obstacles.
std::vector<GameObject*> BuildLevel(Scene& scene) {
    // Half a unit thick and centred at y -0.25, so the walkable top lies at y 0, the height used
    // for agents and destinations. The obstacles are 2 high and centred at y 1, so they stand on
    // it.
    Box(scene, Vector3(0.0f, -0.25f, 0.0f), Vector3(2 * kHalf, 0.5f, 2 * kHalf), 0.0f,
        NavMeshSource::Kind::Walkable);
    // The fixed seed repeats the same layout on every run with the same standard library, which
    // keeps figures comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> size(1.5f, 5.0f), yaw(0.0f, 90.0f), jitter(-2.0f, 2.0f);
    std::vector<GameObject*> obstacles;
    for (int i = 0; i < 40; ++i) {
        // Column is i % 8 and row is i / 8: obstacle 19 is column 3, row 2, so it starts at (-5,
        // 0) before up to 2 units of jitter on each axis.
        const float x = -35.0f + static_cast<float>(i % 8) * 10.0f + jitter(rng);
        const float z = -32.0f + static_cast<float>(i / 8) * 16.0f + jitter(rng);
        const Vector3 s(size(rng), 2.0f, size(rng));
        obstacles.push_back(
            Box(scene, Vector3(x, 1.0f, z), s, yaw(rng), NavMeshSource::Kind::Obstacle));
    }
    return obstacles;
}

void BM_CrowdStep(benchmark::State& state) {
    Engine engine;
    NavigationSystem nav(engine);
    Scene& scene = *engine.GetWorld().ActiveScene();
    BuildLevel(scene);
    // The level is baked before any agent asks for a path, and the bake stays outside the timed
    // loop.
    nav.Rebake();
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-kHalf + 2.0f, kHalf - 2.0f);
    auto somewhere = [&] { return Vector3(coord(rng), 0.0f, coord(rng)); };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = scene.CreateObject("agent");
        go->transform()->SetPosition(somewhere());
        agents.push_back(go->AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(somewhere());
    }
    // Lets the first path requests and start-up work pass before timing begins.
    engine.RunFrames(30);
    for (auto _ : state) {
        // Keeps everyone walking: a new destination on arrival.
        for (NavMeshAgent* a : agents)
            if (!a->HasPath() && !a->PathPending()) a->SetDestination(somewhere());
        // Called directly rather than through a whole engine frame, so the loop times this step
        // plus the destination checks above it, and nothing else of the frame.
        nav.AfterRoutines();
    }
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdStep)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_BakeLevel(benchmark::State& state) {
    Engine engine;
    BuildLevel(*engine.GetWorld().ActiveScene());
    // Kept outside the loop because the system that holds the figure is destroyed at the end of
    // each iteration.
    int tiles = 0;
    for (auto _ : state) {
        NavigationSystem nav(engine);  // a fresh system bakes every tile
        nav.Rebake();
        tiles = nav.LastBake().tiles;
    }
    state.counters["tiles"] = tiles;
}
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond);

void BM_RebakeAfterMovingOneObstacle(benchmark::State& state) {
    Engine engine;
    NavigationSystem nav(engine);
    std::vector<GameObject*> obstacles = BuildLevel(*engine.GetWorld().ActiveScene());
    // This first full bake is untimed; later calls on the same system then have existing tiles to
    // reuse.
    nav.Rebake();
    Transform* moved = obstacles[19]->transform();
    const Vector3 home = moved->Position();
    bool away = false;
    int rebuilt = 0;
    for (auto _ : state) {
        away = !away;
        // Alternates between one unit off and home, so every timed bake sees a real change while
        // the obstacle never drifts away from its place.
        moved->SetPosition(home + Vector3(away ? 1.0f : 0.0f, 0.0f, 0.0f));
        nav.Rebake();
        // Overwritten each time, so the counter reports the last iteration and not an average.
        rebuilt = nav.LastBake().rebuiltTiles;
    }
    state.counters["rebuiltTiles"] = rebuilt;
    state.counters["tiles"] = nav.LastBake().tiles;
}
BENCHMARK(BM_RebakeAfterMovingOneObstacle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace furrow
