// The real level while the tractor works the first farm, driven by the serpentine the scenario
// tests use: one tool tick, and a whole frame during the harvest with pickups in flight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentLibrary.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/core/GameResources.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupManager.h"
#include "game/produce/PlayerCartManager.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ResourcePickup.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "support/FirstFarmSave.h"
#include "support/SerpentineTimeline.h"

namespace furrow {
namespace {

GameSession::Options LevelWithSerpentine() {
    auto path = std::filesystem::temp_directory_path() / "furrow-bench-serpentine.json";
    std::ofstream(path) << testing::SerpentineTimeline();
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    // The serpentine drives straight into the wheat field: its pay spot must be paid already.
    options.saveDir = std::filesystem::temp_directory_path() / "furrow-bench-save";
    testing::WriteFirstFarmPaidSave(options.saveDir);
    options.inputFile = path;
    options.seeded = true;
    options.seed = 3;
    return options;
}

int FramesUntil(double seconds) {
    return static_cast<int>(seconds * 60.0);
}

// One work tick of the tractor's equipped tool (the waterer, over the seeded 90-plant farm).
void BM_ToolTickOnTheFirstFarm(benchmark::State& state) {
    GameSession session(LevelWithSerpentine());
    session.RunFrames(FramesUntil(20.0));
    auto* manager = session.GetEngine().GetWorld().FindObjectOfType<ToolManager>();
    Tool* tool = manager ? manager->EquippedTool() : nullptr;
    if (!tool) {
        state.SkipWithError("no tool equipped at 20 s");
        return;
    }
    state.SetLabel(tool->gameObject()->Name());
    for (auto _ : state) tool->Work();
}
BENCHMARK(BM_ToolTickOnTheFirstFarm)->Unit(benchmark::kMicrosecond);

// A whole frame of the harvest as it plays: pickups popping from the cut plants and flying in.
void BM_LevelFrameDuringHarvest(benchmark::State& state) {
    GameSession session(LevelWithSerpentine());
    session.RunFrames(FramesUntil(38.0));
    for (auto _ : state) session.GetEngine().Frame(1.0f / 60.0f);
}
BENCHMARK(BM_LevelFrameDuringHarvest)->Unit(benchmark::kMicrosecond)->Iterations(240);

// A whole frame mid-harvest with 50 more wheat pickups kept popping and flying into the
// tractor: they are launched around it every half second, outside the timing.
void BM_LevelFrameDuringHarvestWith50Pickups(benchmark::State& state) {
    GameSession session(LevelWithSerpentine());
    session.RunFrames(FramesUntil(38.0));  // the harvest is under way
    World& world = session.GetEngine().GetWorld();
    PlayerMaxCapacity::SetValue(100000);  // never full, so every pickup flies in
    auto* item = session.Content().GetAsset<ScriptableInventoryItem>("Item_Wheat");
    auto* pickupTemplate = item && item->PickupPrefab()
                               ? item->PickupPrefab()->GetComponent<ResourcePickup>()
                               : nullptr;
    auto* collector = world.FindObjectOfType<PickupManager>();
    if (!pickupTemplate || !collector) {
        state.SkipWithError("no wheat pickup template or collector");
        return;
    }
    // Popping or flying: carried by a splash object.
    auto countInFlight = [&world] {
        long n = 0;
        world.ForEachLoadedObject(false, [&n](GameObject* go) {
            if (auto* p = go->GetComponent<Pickup>(); p && p->CurrentSplashObject()) ++n;
            return true;
        });
        return n;
    };
    long frames = 0, samples = 0, inFlight = 0;
    for (auto _ : state) {
        if (frames % 30 == 0 || frames % 30 == 15) {
            state.PauseTiming();
            if (frames % 30 == 15) {
                inFlight += countInFlight();
                ++samples;
            } else {
                const Vector3 at = collector->transform()->Position();
                for (int i = 0; i < 50; ++i)
                    ResourcePickup::Create(pickupTemplate, 1, 1.0f)->SendPickSplash(at);
            }
            state.ResumeTiming();
        }
        session.GetEngine().Frame(1.0f / 60.0f);
        ++frames;
    }
    state.counters["inFlight"] =
        benchmark::Counter(samples ? static_cast<double>(inFlight) / samples : 0.0);
}
BENCHMARK(BM_LevelFrameDuringHarvestWith50Pickups)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A whole frame with the tractor full and towing its five carts: the harvester is put away,
// the carts flash every few seconds and their wheels roll as it drives on.
void BM_LevelFrameWithAFullFiveCartTrain(benchmark::State& state) {
    GameSession session(LevelWithSerpentine());
    session.RunFrames(FramesUntil(30.0));
    World& world = session.GetEngine().GetWorld();
    auto* inventory = world.FindObjectOfType<PlayerInventory>();
    auto* train = world.FindObjectOfType<PlayerCartManager>();
    if (!inventory || !train) {
        state.SkipWithError("no player inventory or train");
        return;
    }
    inventory->Add("wheat", PlayerMaxCapacity::Value() - inventory->GetItemAmount("wheat"));
    PlayerResourceCount::SetValue(PlayerMaxCapacity::Value());
    session.RunFrames(FramesUntil(2.0));
    for (auto _ : state) session.GetEngine().Frame(1.0f / 60.0f);
    state.counters["carts"] = benchmark::Counter(static_cast<double>(train->Carts().size()));
}
BENCHMARK(BM_LevelFrameWithAFullFiveCartTrain)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
}  // namespace furrow
