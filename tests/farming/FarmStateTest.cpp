/*
 * Takes a farm round its cycle of empty, seeded, watered and resting, and checks what moves it on:
 * the share of plants seeded, watered or cut, the resting time, and the collection of dropped
 * pickups. Tests act on single plants or through the fixture's helpers, then read the counters
 * kept by the farm, its patches and the state objects. Where pickups matter, a recording function
 * replaces the static drop hook, so the test itself decides when each one counts as collected.
 */
#include <algorithm>

#include "FarmFixture.h"

namespace furrow {
namespace {

using testing::FarmTest;

struct Drop {
    Vector3 from;
    int value;
};

class FarmStateTest : public FarmTest {
public:
    // Records every pickup the harvest asks for, to be collected at will.
    void RecordDrops() {
        // The hook is static and therefore shared by all farms, which is why the reporting farm is
        // compared with the one under test. Recording a drop does not collect it, so the farm
        // keeps waiting until CollectAll() runs.
        Farm::PickupDropper = [this](Farm* f, const Vector3& from, int value) {
            EXPECT_EQ(f, farm);
            drops.push_back({from, value});
        };
    }
    // Reports one pickup for each drop recorded since the previous call, so repeated calls never
    // report the same drop twice.
    void CollectAll() {
        for (size_t i = collected; i < drops.size(); ++i) farm->OnResourcePicked();
        collected = drops.size();
    }
    void ReachWatered() {
        SeedAll();
        WaterAll();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(FarmStateNow(), S::watered);
    }
    // Cuts up to `count` plants by dealing each exactly the health it has left, and returns how
    // many were cut, which is fewer if they run out. Plants at zero are passed over, so repeated
    // calls work their way along the farm in order.
    int Cut(int count) {
        int done = 0;
        for (Plant* p : Plants()) {
            if (done == count) break;
            if (p->Health() > 0) {
                p->ApplyDamage(p->Health(), false);
                ++done;
            }
        }
        return done;
    }

    std::vector<Drop> drops;
    // Index of the first drop not yet reported; it has to return to 0 whenever `drops` is cleared.
    size_t collected = 0;
};

TEST_F(FarmStateTest, AFullCycleRunsThroughEveryStateAndRaisesEachChange) {
    StartFarm({3, 2});
    int changes = 0;
    farm->StateChangedEvent.Add(DelegateKey::Tagged(this, 1), [&] { ++changes; });
    EXPECT_EQ(FarmStateNow(), S::empty);
    // Full thresholds keep the farm from completing a step early, so each change below comes from
    // acting on every plant.
    empty->threshold = 1.0f;
    seeded->wateredThreshold = 1.0f;
    watered->cutThreshold = 1.0f;
    resting->duration = 0.5f;

    SeedAll();
    EXPECT_EQ(FarmStateNow(), S::seeded);
    WaterAll();
    EXPECT_EQ(FarmStateNow(), S::watered);
    EXPECT_TRUE(Plants()[0]->IsCuttable());
    CutAll();
    // The last cut does not change the state within its own call; the farm moves to resting on a
    // frame.
    Frames(1);
    EXPECT_EQ(FarmStateNow(), S::resting);
    EXPECT_EQ(farm->AllCutPlantsCount, 0);
    for (Plant* p : Plants()) {
        EXPECT_FALSE(p->IsValid());
        EXPECT_FALSE(p->colliders->ActiveSelf());
    }
    for (FarmPatch* patch : patches) EXPECT_EQ(patch->State(), S::resting);
    FramesUntil([&] { return FarmStateNow() == S::empty; });
    // Seeded, watered, resting and empty again. The listener was added after the start, so the
    // first empty state is not counted.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(farm->AllSeededPlantsCount, 0);
    EXPECT_EQ(farm->AllWateredPlantsCount, 0);
    EXPECT_TRUE(Plants()[0]->IsValid());
}

TEST_F(FarmStateTest, PassingTheSeedingThresholdSeedsTheRestInTheSameCall) {
    StartFarm({20});
    empty->threshold = 0.9f;
    // Seventeen of 20 is 0.85, short of 0.9. The eighteenth plant meets the threshold exactly,
    // which is enough, and the last two are seeded before its SetIsSeeded() returns, so no frame
    // is needed.
    for (int i = 0; i < 17; ++i) Plants()[static_cast<size_t>(i)]->SetIsSeeded(true);
    EXPECT_EQ(FarmStateNow(), S::empty);
    EXPECT_EQ(farm->AllSeededPlantsCount, 17);
    Plants()[17]->SetIsSeeded(true);
    EXPECT_EQ(farm->AllSeededPlantsCount, 20);
    EXPECT_EQ(FarmStateNow(), S::seeded);
}

TEST_F(FarmStateTest, APatchTurnsSeededAheadOfItsFarm) {
    StartFarm({2, 3});
    // With the threshold at 1.0, seeding two of the five plants completes the first patch but
    // leaves the farm empty.
    empty->threshold = 1.0f;
    int patchChanges = 0;
    patches[0]->StateChanged.Add(DelegateKey::Tagged(this, 2), [&] { ++patchChanges; });
    for (Plant* p : patches[0]->Plants()) p->SetIsSeeded(true);
    EXPECT_EQ(FarmStateNow(), S::empty);
    EXPECT_EQ(patches[0]->State(), S::seeded);
    EXPECT_EQ(patches[1]->State(), S::empty);
    EXPECT_EQ(patchChanges, 1);
    for (Plant* p : patches[1]->Plants()) p->SetIsSeeded(true);
    EXPECT_EQ(patches[1]->State(), S::seeded);
    EXPECT_EQ(patchChanges, 1);  // the farm's entry finds it seeded already
}

TEST_F(FarmStateTest, PassingTheWateringThresholdForceWatersEveryPlant) {
    StartFarm({10});
    seeded->wateredThreshold = 0.8f;
    SeedAll();
    // Seven of ten stays below 0.8. The eighth full plant reaches it, and the last two then start
    // filling over several frames instead of jumping to full.
    for (int i = 0; i < 7; ++i) Plants()[static_cast<size_t>(i)]->Water(10);
    EXPECT_FALSE(Plants()[8]->IsForceAutoWatering());
    Plants()[7]->Water(10);
    for (size_t i = 8; i < 10; ++i) EXPECT_TRUE(Plants()[i]->IsForceAutoWatering());
    // The state stops being valid as soon as forced watering begins, while the plants themselves
    // stay valid.
    EXPECT_FALSE(seeded->IsValid());
    EXPECT_TRUE(Plants()[9]->IsValid());
    const int frames = FramesUntil([&] { return FarmStateNow() == S::watered; });
    EXPECT_GE(frames, 1);
    // Forced watering takes about a fifth of a second, or 12 frames at 60 a second; the limit
    // leaves a little slack.
    EXPECT_LE(frames, 15);
}

TEST_F(FarmStateTest, HarvestDropsEveryFewCutsAndAlwaysOnTheLast) {
    StartFarm({10});
    RecordDrops();
    watered->cutThreshold = 1.0f;
    watered->dropRequiredPlantCount = 3;
    watered->dropCount = 2;
    watered->dropValue = 7;
    ReachWatered();
    std::vector<int> dropsAfterCut;
    for (int cut = 1; cut <= 10; ++cut) {
        Cut(1);
        dropsAfterCut.push_back(static_cast<int>(drops.size()));
    }
    // Cuts 3, 6 and 9 complete a group of three and drop two each. The tenth completes no group
    // but is the last plant, so it drops two as well, making 8.
    EXPECT_EQ(dropsAfterCut, (std::vector<int>{0, 0, 2, 2, 2, 4, 4, 4, 6, 8}));
    for (const Drop& d : drops) EXPECT_EQ(d.value, 7);
    EXPECT_EQ(drops[7].from, Plants()[9]->transform()->Position());
    EXPECT_EQ(farm->AllResourceOnFarmCount, 8);
    EXPECT_EQ(Farm::AllResourceOnAllFarmsCount, 8);
}

TEST_F(FarmStateTest, PassingTheCutThresholdCutsTheRestOnTheNextFrame) {
    StartFarm({10});
    RecordDrops();
    watered->cutThreshold = 0.7f;
    watered->dropRequiredPlantCount = 3;
    watered->dropCount = 1;
    ReachWatered();
    // Seven of ten meets the threshold, yet the count stays at 7 until a frame runs, unlike
    // seeding, which finishes at once. Cuts 3 and 6 have dropped by now.
    Cut(7);
    EXPECT_EQ(farm->AllCutPlantsCount, 7);
    EXPECT_EQ(drops.size(), 2u);
    Frames(1);
    EXPECT_EQ(farm->AllCutPlantsCount, 10);
    EXPECT_EQ(drops.size(), 4u);  // the 9th and the 10th cut
    // The frame that cuts the remaining plants still ends in the watered state; resting follows
    // one frame later.
    EXPECT_EQ(FarmStateNow(), S::watered);
    Frames(1);
    EXPECT_EQ(FarmStateNow(), S::resting);
}

TEST_F(FarmStateTest, RestingWaitsForItsDurationAndForEveryPickup) {
    struct Case {
        float collectAt;
        float emptyAt;
    };
    // The farm empties at the later of the two conditions: pickups collected at 8 seconds outlast
    // the 5 second rest, while those collected at 2 seconds still leave it to run its full 5.
    const Case cases[] = {{8.0f, 8.0f}, {2.0f, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.collectAt);
        drops.clear();
        collected = 0;
        StartFarm({4});
        RecordDrops();
        resting->duration = 5.0f;
        watered->dropRequiredPlantCount = 2;
        ReachWatered();
        CutAll();
        Frames(1);
        ASSERT_EQ(FarmStateNow(), S::resting);
        int frame = 0;
        // The frame limit, over 16 seconds of farm time, ends the loop if the farm never leaves
        // resting.
        while (FarmStateNow() == S::resting && frame < 1000) {
            if (frame == static_cast<int>(c.collectAt * 60.0f)) CollectAll();
            Frames(1);
            ++frame;
        }
        EXPECT_EQ(FarmStateNow(), S::empty);
        EXPECT_NEAR(frame / 60.0f, c.emptyAt, 2.0f / 60.0f);
        // The old farm must be gone and the fixture's lists emptied before the next case, or they
        // would still hold its spawners and patches.
        Destroy(farm->gameObject());
        Frames(1);
        spawners.clear();
        patches.clear();
    }
}

TEST_F(FarmStateTest, ALaterHarvestCountsItsCutsAfresh) {
    StartFarm({6});
    RecordDrops();
    watered->cutThreshold = 0.5f;
    // A group of 100 is never completed by six plants, so each cycle gives exactly one drop, from
    // its last cut. A cut count carried over from the first harvest would show as 12 instead of 6
    // in the second.
    watered->dropRequiredPlantCount = 100;
    resting->duration = 0.1f;
    for (int cycle = 0; cycle < 2; ++cycle) {
        SCOPED_TRACE(cycle);
        ReachWatered();
        EXPECT_EQ(watered->cutPlantCount, 0);
        Cut(3);
        Frames(1);  // the threshold cuts the other three
        EXPECT_EQ(watered->cutPlantCount, 6);
        EXPECT_EQ(drops.size(), static_cast<size_t>(cycle + 1));  // only the last cut drops
        Frames(1);
        // An uncollected pickup would hold the farm in resting, and the wait below would not see
        // it empty.
        CollectAll();
        FramesUntil([&] { return FarmStateNow() == S::empty; });
    }
}

TEST_F(FarmStateTest, CollectingTheLastPickupIsReportedOnceAndCountsStayAtZero) {
    StartFarm({3});
    RecordDrops();
    watered->dropRequiredPlantCount = 1;
    watered->cutThreshold = 1.0f;
    ReachWatered();
    CutAll();
    ASSERT_EQ(drops.size(), 3u);
    int reported = 0;
    farm->onResourcesPicked.Add(DelegateKey::Tagged(this, 3), [&] { ++reported; });
    farm->OnResourcePicked();
    farm->OnResourcePicked();
    EXPECT_EQ(reported, 0);
    // The third report brings the outstanding count from 1 to 0, and only that step raises the
    // event.
    farm->OnResourcePicked();
    EXPECT_EQ(reported, 1);
    farm->OnResourcePicked();  // reported twice, or left over from an earlier run
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_EQ(Farm::AllResourceOnAllFarmsCount, 0);
}

TEST_F(FarmStateTest, WithoutPickupsAHarvestDropsNothingAndTheFarmCanRest) {
    // RecordDrops() is not called, so no pickup can ever be collected. If the harvest still
    // counted its drops, the farm would rest forever.
    StartFarm({3});
    watered->dropRequiredPlantCount = 1;
    resting->duration = 0.1f;
    ReachWatered();
    CutAll();
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    EXPECT_GE(FramesUntil([&] { return FarmStateNow() == S::empty; }), 0);
}

TEST_F(FarmStateTest, AFarmWithoutPlantsStaysEmpty) {
    BuildFarm({0});
    Frames(3);
    // Called by hand because there is no plant to raise it. A share of zero plants must not pass a
    // threshold.
    farm->OnHealthChanged();
    EXPECT_EQ(FarmStateNow(), S::empty);
}

TEST_F(FarmStateTest, AFarmIsListedOnceWhileEnabled) {
    StartFarm({1});
    auto count = [&] {
        const auto& all = Farm::AllFarms();
        return std::count(all.begin(), all.end(), farm);
    };
    EXPECT_EQ(count(), 1);
    farm->gameObject()->SetActive(false);
    EXPECT_EQ(count(), 0);
    farm->gameObject()->SetActive(true);
    // Switching the component alone, with its object still active, must also leave exactly one
    // entry.
    farm->SetEnabled(false);
    farm->SetEnabled(true);
    EXPECT_EQ(count(), 1);
    Destroy(farm->gameObject());
    Frames(1);
    // Only the pointer value is compared, so the destroyed farm is not accessed.
    EXPECT_EQ(count(), 0);
}

}  // namespace
}  // namespace furrow
