// This program counts heap allocations (COUNTS_ALLOCATIONS): during the first farm's harvest,
// once the stream of produce has run for a while (pickups popping out round the tractor and
// flying into it, icons flying to the counter, sounds, the tool's dust, the carried count
// saved, the train of carts filling), a further ten seconds of it take nothing from the heap.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/GameSession.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/core/GameResources.h"
#include "game/produce/PickupManager.h"
#include "game/produce/ResourcePickup.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "engine/content/ContentLibrary.h"
#include "support/AllocationCounter.h"
#include "support/FirstFarmSave.h"
#include "support/SerpentineTimeline.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;

TEST(HarvestAllocationTest, ASteadyStreamOfPickupsDuringAHarvestAllocatesNothing) {
    const fs::path dir = fs::path(::testing::TempDir()) / "harvest-allocation";
    fs::create_directories(dir);
    std::ofstream(dir / "input.json") << testing::SerpentineTimeline();
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    options.saveDir = dir / "save";
    testing::WriteFirstFarmPaidSave(options.saveDir);
    options.inputFile = dir / "input.json";
    options.seeded = true;
    options.seed = 3;
    GameSession session(options);
    // Seeded, watered and grown by 38 s; from there the tractor drives the harvester over it.
    session.RunFrames(60 * 38);
    PlayerMaxCapacity::SetValue(100000);  // never full, so every pickup flies in
    auto* item = session.Content().GetAsset<ScriptableInventoryItem>("Item_Wheat");
    auto* wheat = item && item->PickupPrefab()
                      ? item->PickupPrefab()->GetComponent<ResourcePickup>()
                      : nullptr;
    auto* tractor = session.GetEngine().GetWorld().FindObjectOfType<PickupManager>();
    ASSERT_TRUE(wheat && tractor);
    // Five more wheat pop out round the tractor every half second, beside the harvest's own.
    // Counted: the frames, not the launches between them.
    long allocations = 0;
    auto stream = [&](int halfSeconds) {
        for (int i = 0; i < halfSeconds; ++i) {
            for (int k = 0; k < 5; ++k)
                ResourcePickup::Create(wheat, 1, 1.0f)->SendPickSplash(tractor->transform()->Position());
            const long before = test::AllocationCount();
            session.RunFrames(30);
            allocations += test::AllocationCount() - before;
        }
    };
    stream(60);
    const int carriedBefore = PlayerResourceCount::Value();
    allocations = 0;
    stream(20);
    const int collected = PlayerResourceCount::Value() - carriedBefore;
    ASSERT_GE(collected, 60) << "the pickups flew in";
    EXPECT_EQ(allocations, 0) << "over " << collected << " pickups collected";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace furrow
