// The state dump (and so every --trace line) over a big store: it must grow linearly with the
// stored keys.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"

namespace furrow {
namespace {

void BM_DumpStateWithStoredKeys(benchmark::State& state) {
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();  // an in-memory store: no save dir
    GameSession session(options);
    session.RunFrames(2);
    KeyValueStore& store = session.GetEngine().Store();
    for (int i = 0; i < state.range(0); ++i) store.SetInt("key" + std::to_string(i), i);
    std::size_t bytes = 0;
    for (auto _ : state) bytes += session.DumpState(-1).size();
    benchmark::DoNotOptimize(bytes);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DumpStateWithStoredKeys)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace furrow
