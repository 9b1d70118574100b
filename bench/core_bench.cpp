// Figures for the engine core: frame overhead, routines, the store's per-frame commit, boot.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "engine/time/Routine.h"

namespace furrow {
namespace {

// Times the engine core through benchmarks that share no state, since each builds its own engine,
// store or child process. The frame cases install a one-scene build list, load scene 0, run a
// frame or two untimed, then time single frames at a fixed 1/60 s step. Comparing the idle and
// updating cases shows what 10000 Update calls add. The store and boot cases work in temp folders
// that they remove before and after use.
class Idle : public Component {};

class Busy : public Component {
public:
    void Update() override { ++ticks; }
    int ticks = 0;
};

void BM_EmptyFrameWith10000IdleComponents(benchmark::State& state) {
    Engine engine;
    engine.GetWorld().SetBuildList({{"bench", [](Scene& s) {
                                         for (int i = 0; i < 10000; ++i)
                                             s.CreateObject("idle")->AddComponent<Idle>();
                                     }}});
    engine.GetWorld().LoadSceneNow(0);
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrameWith10000IdleComponents)->Unit(benchmark::kMicrosecond);

void BM_FrameWith10000UpdatingComponents(benchmark::State& state) {
    Engine engine;
    engine.GetWorld().SetBuildList({{"bench", [](Scene& s) {
                                         for (int i = 0; i < 10000; ++i)
                                             s.CreateObject("busy")->AddComponent<Busy>();
                                     }}});
    engine.GetWorld().LoadSceneNow(0);
    engine.RunFrames(2);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameWith10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

Routine WaitForever() {
    // Never finishes, so all 1000 routines are still waiting in every timed frame.
    for (;;) co_await NextFrame();
}

void BM_Resume1000WaitingRoutines(benchmark::State& state) {
    Engine engine;
    Idle* owner = nullptr;
    // The builder sets owner through its reference capture, so the scene must load before any
    // routine is started on it.
    engine.GetWorld().SetBuildList({{"bench", [&](Scene& s) { owner = s.CreateObject("o")->AddComponent<Idle>(); }}});
    engine.GetWorld().LoadSceneNow(0);
    for (int i = 0; i < 1000; ++i) owner->StartCoroutine(WaitForever());
    engine.RunFrames(1);
    for (auto _ : state) engine.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_Resume1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

void BM_Write100KeysThenCommit(benchmark::State& state) {
    // The process id keeps benchmarks running at the same time out of each other's folders.
    auto dir = std::filesystem::temp_directory_path() / ("furrow-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner scope destroys the store before its folder is removed below.
        auto store = KeyValueStore::Open(dir);
        int round = 0;
        for (auto _ : state) {
            ++round;
            // Every round changes every value: key0 is 100 in round 1 and 200 in round 2, so no
            // commit repeats stored data.
            for (int k = 0; k < 100; ++k) store->SetInt("key" + std::to_string(k), round * 100 + k);
            store->CommitFrame();
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Write100KeysThenCommit)->Unit(benchmark::kMicrosecond);

// The whole process: start, load content, boot, reach the level scene, dump, exit.
void BM_BootToLevelHeadlessProcess(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / ("furrow-bench-boot-" + std::to_string(::getpid()));
    std::string cmd = std::string(FURROW_BINARY) + " --headless --seconds 4 --save-dir " + dir.string() +
                      " >/dev/null 2>&1";
    for (auto _ : state) {
        // Removed inside the timed loop, so each boot starts with no save, and the removal counts
        // towards the figure.
        std::filesystem::remove_all(dir);
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("furrow failed");
    }
    std::filesystem::remove_all(dir);
}
// The work happens in a child process, so wall time is the column to read; CPU time covers this
// process alone.
BENCHMARK(BM_BootToLevelHeadlessProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace furrow
