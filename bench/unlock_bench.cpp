// The real level while the tractor pays the carrot farm's pad: a whole frame with coins flying
// from the tractor into the pad (the drive of the unlock scenario test, on a save with cash).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "support/DriveTimeline.h"

namespace furrow {
namespace {

void BM_LevelFrameWhileCoinsFly(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "furrow-bench-unlock";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const testing::DrivePlan drive = testing::DriveToCarrotPad();
    std::ofstream(dir / "drive.json") << drive.timeline;
    {
        auto store = KeyValueStore::Open(dir / "save");
        store->SetString("PlayerInventory", R"({"cash":200})");
        store->Flush();
    }
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    options.saveDir = dir / "save";
    options.inputFile = dir / "drive.json";
    options.seeded = true;
    options.seed = 3;
    GameSession session(options);
    // Stopped on the pad for a third of a second: the first coins are in the air.
    session.RunFrames(static_cast<int>((drive.arrival + 0.35) * 60.0));
    for (auto _ : state) session.GetEngine().Frame(1.0f / 60.0f);
    const int paid = session.GetEngine().Store().GetInt("PaidPricefarm_carrot", 0);
    if (paid <= 0 || paid >= 40) state.SkipWithError("the timed frames were not all paying");
}
// About 1.2 s of paying: the price of 40 is reached soon after.
BENCHMARK(BM_LevelFrameWhileCoinsFly)->Unit(benchmark::kMicrosecond)->Iterations(60);

}  // namespace
}  // namespace furrow
