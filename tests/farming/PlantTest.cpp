/*
 * Covers the life of a single plant: seeding, watering, damage, the growth stage shown for its
 * health, and the routines that water it over time. Most checks follow the first of two plants
 * with 10 health each and count its health notifications. A change to a plant also has to reach
 * its patch and farm, so their counters are compared along with the plant's own values.
 * ForcedWateringTest builds its own farm because maximum health is its parameter.
 */
#include <cmath>

#include "FarmFixture.h"

namespace furrow {
namespace {

using testing::FarmTest;

class PlantTest : public FarmTest {
public:
    void SetUp() override {
        FarmTest::SetUp();
        StartFarm({2});
        plant = Plants()[0];
        patch = patches[0];
        plant->HealthChanged.Add(DelegateKey::Tagged(this, 1), [this] { ++healthChanges; });
    }
    bool Shown(const Plant::NewPlantState& s) const {
        return s.graphics->gameObject()->ActiveSelf();
    }

    Plant* plant = nullptr;
    FarmPatch* patch = nullptr;
    // Notifications since the last reset; a write that leaves the health unchanged counts too.
    int healthChanges = 0;
};

TEST_F(PlantTest, SeedingCountsOnceButAlwaysEmptiesAndNotifies) {
    plant->Water(4);
    plant->SetIsSeeded(true);
    EXPECT_EQ(farm->AllSeededPlantsCount, 1);
    EXPECT_EQ(patch->PatchSeededPlantsCount, 1);
    EXPECT_EQ(plant->Health(), 0);
    plant->Water(4);
    healthChanges = 0;
    // The plant is already seeded, so both counters stay at 1, but its 4 points are taken away
    // again with a single notification.
    plant->SetIsSeeded(true);
    EXPECT_EQ(farm->AllSeededPlantsCount, 1);
    EXPECT_EQ(patch->PatchSeededPlantsCount, 1);
    EXPECT_EQ(plant->Health(), 0);
    EXPECT_EQ(healthChanges, 1);
    EXPECT_EQ(patch->WholeHealth(), 0);
}

TEST_F(PlantTest, WritesClampAndWateredCountsFollowTheFullMark) {
    plant->SetIsSeeded(true);
    // Only 10 of the 25 points fit. Reaching the maximum is what makes the plant watered and adds
    // it to both counters.
    plant->Water(25);
    EXPECT_EQ(plant->Health(), 10);
    EXPECT_TRUE(plant->IsWatered());
    EXPECT_EQ(farm->AllWateredPlantsCount, 1);
    EXPECT_EQ(patch->PatchWateredPlantsCount, 1);
    healthChanges = 0;
    // Stopped first, so a current clip afterwards can only have been started by the next Water()
    // call.
    plant->graphicAnimation->Stop();
    plant->Water(3);  // already full: notifies and replays the clip
    EXPECT_EQ(healthChanges, 1);
    ASSERT_NE(plant->graphicAnimation->CurrentClip(), nullptr);
    EXPECT_EQ(plant->graphicAnimation->CurrentClip()->Name(), "TreeGraphics_Watered");
    EXPECT_EQ(farm->AllWateredPlantsCount, 1);
    // A negative write is held at 0. Leaving the full mark takes the plant out of both watered
    // counters again.
    plant->SetHealth(-4);
    EXPECT_EQ(plant->Health(), 0);
    EXPECT_FALSE(plant->IsWatered());
    EXPECT_EQ(farm->AllWateredPlantsCount, 0);
    EXPECT_EQ(patch->PatchWateredPlantsCount, 0);
    EXPECT_EQ(plant->graphicAnimation->CurrentClip()->Name(), "TreeGraphics_Idle");
}

TEST_F(PlantTest, ADamagingHitLargerThanHealthCutsOnce) {
    plant->SetIsSeeded(true);
    plant->Water(10);
    int cuts = 0;
    plant->Cut.Add(DelegateKey::Tagged(this, 2), [&](Plant* p) {
        EXPECT_EQ(p, plant);
        ++cuts;
    });
    // The damage beyond 10 is lost. The cut also ends the seeded and watered conditions, so the
    // plant leaves those counts and shows bare ground instead of a stage.
    plant->ApplyDamage(50, false);
    EXPECT_EQ(cuts, 1);
    EXPECT_EQ(farm->AllCutPlantsCount, 1);
    EXPECT_EQ(farm->AllSeededPlantsCount, 0);
    EXPECT_EQ(patch->PatchSeededPlantsCount, 0);
    EXPECT_EQ(farm->AllWateredPlantsCount, 0);
    EXPECT_FALSE(plant->IsSeeded());
    EXPECT_TRUE(plant->unseededState.graphics->gameObject()->ActiveSelf());
    for (const auto& s : plant->states) EXPECT_FALSE(Shown(s));

    // Nothing left to damage, or no damage: ignored.
    healthChanges = 0;
    plant->ApplyDamage(5, false);
    // The plant gets 5 points back, so the next two hits are ignored for their amount and not for
    // want of health.
    plant->SetIsSeeded(true);
    plant->Water(5);
    healthChanges = 0;
    plant->ApplyDamage(0, false);
    plant->ApplyDamage(-3, false);
    EXPECT_EQ(healthChanges, 0);
    EXPECT_EQ(plant->Health(), 5);
    EXPECT_EQ(cuts, 1);
}

TEST_F(PlantTest, TheStageShownIsTheSmallestThresholdNotBelowTheRatio) {
    plant->SetIsSeeded(true);
    EXPECT_FALSE(plant->unseededState.graphics->gameObject()->ActiveSelf());
    // `stage` indexes the plant's states, which run from the highest threshold to the lowest, so
    // the index falls as the plant grows.
    struct Case {
        int health;
        int stage;
        float scale;
    };
    // Thresholds 1.0, 0.6, 0.3; each stage grows from 1 to 2 over its span.
    const Case cases[] = {
        {0, 2, 1.0f},
        {3, 2, 2.0f},
        {4, 1, 1.0f + (0.4f - 0.3f) / 0.3f},
        {10, 0, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        plant->SetHealth(c.health);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Shown(plant->states[i]), i == c.stage);
        // The scale runs from the next lower threshold to the stage's own. Health 3 is a ratio of
        // 0.3, equal to the last threshold, so that stage is at full size. Health 4 enters the
        // span from 0.3 to 0.6 and shows 1 + 0.1 / 0.3, about 1.33.
        EXPECT_NEAR(plant->states[c.stage].graphics->transform()->LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(plant->StateIndex(), c.stage);
    }
}

TEST_F(PlantTest, TheGrowthPopPlaysOnlyWhenAdvancingToAHigherStage) {
    Transform* popped = plant->scaler->transform();
    plant->SetIsSeeded(true);
    plant->SetHealth(2);
    EXPECT_EQ(popped->LocalScale(), Vector3(1.0f));
    // A ratio of 0.5 passes 0.3 and moves the index from 2 to 1. The pop starts within the call,
    // before any frame, while growth inside a stage, as with 2 points, leaves the scale alone.
    plant->SetHealth(5);
    EXPECT_EQ(popped->LocalScale(), Vector3(3.0f));
    popped->SetLocalScale(Vector3(1.0f));
    plant->SetHealth(3);  // back down a stage: no pop
    EXPECT_EQ(popped->LocalScale(), Vector3(1.0f));
}

TEST_F(PlantTest, AStageWithoutSpanShowsItsFullScale) {
    // At zero health this stage is chosen with a span from 0 to 0. Dividing by that span would not
    // give a finite scale, so the full scale is used.
    plant->states[2].healthThreshold = 0.0f;  // a seed stage for the dry plant
    plant->SetIsSeeded(true);
    const float scale = plant->states[2].graphics->transform()->LocalScale().x;
    EXPECT_TRUE(std::isfinite(scale));
    EXPECT_FLOAT_EQ(scale, 2.0f);
}

TEST_F(PlantTest, AutomaticWateringFillsLinearlyOverItsDuration) {
    plant->SetIsSeeded(true);
    plant->AutoWater();
    EXPECT_TRUE(plant->IsAutoWatering());
    Frames(30);  // half of the one-second duration
    EXPECT_NEAR(plant->Health(), 5, 1);
    // This lifts the plant to about 9, while the routine stands near 5.5 three frames later. It
    // must not pull the health back down to its own value.
    plant->Water(4);  // ahead of the time line: kept
    const int ahead = plant->Health();
    Frames(3);
    EXPECT_EQ(plant->Health(), ahead);
    const int frames = FramesUntil([&] { return !plant->IsAutoWatering(); });
    EXPECT_GE(frames, 1);
    // About 27 of the 60 frames are left. A routine started over by the manual watering would need
    // a full second and break this limit.
    EXPECT_LE(frames, 40);
    EXPECT_EQ(plant->Health(), 10);
}

TEST_F(PlantTest, AutomaticWateringIsRefusedWhileWateringOrFull) {
    plant->SetIsSeeded(true);
    plant->AutoWater();
    Frames(6);
    const int h = plant->Health();
    plant->AutoWater();  // a restart would count from zero again and stall
    Frames(1);
    EXPECT_GE(plant->Health(), h);

    Plant* other = Plants()[1];
    other->SetIsSeeded(true);
    // Forced watering wins over the automatic kind: AutoWater() is refused while it runs, and
    // again once the plant is full.
    other->ForceAutoWater();
    other->AutoWater();
    EXPECT_FALSE(other->IsAutoWatering());
    EXPECT_TRUE(other->IsForceAutoWatering());

    FramesUntil([&] { return other->IsWatered(); });
    other->AutoWater();
    EXPECT_FALSE(other->IsAutoWatering());
}

TEST_F(PlantTest, ForcedWateringStopsTheAutomaticRoutine) {
    plant->SetIsSeeded(true);
    plant->AutoWater();
    plant->ForceAutoWater();
    EXPECT_FALSE(plant->IsAutoWatering());
    EXPECT_TRUE(plant->IsForceAutoWatering());
}

TEST_F(PlantTest, ValidationSwitchesTheCollidersWithTheFarm) {
    EXPECT_TRUE(plant->IsValid());  // the empty state's entry
    farm->SetValidation(false);
    EXPECT_FALSE(plant->IsValid());
    EXPECT_FALSE(plant->colliders->ActiveSelf());
    farm->SetValidation(true);
    EXPECT_TRUE(plant->colliders->ActiveSelf());
    // Active colliders alone do not make a plant cuttable.
    EXPECT_FALSE(plant->IsCuttable());  // the farm is not watered
}

TEST_F(PlantTest, OverlappingShakesLeaveThePivotAtRest) {
    plant->SetIsSeeded(true);
    plant->Water(10);
    plant->ApplyDamage(2, false);
    Frames(3);
    // The second shake begins while the first still has the pivot displaced. If it took that pose
    // as its rest position, the pivot would end up off centre.
    plant->ApplyDamage(2, false);
    Frames(1);
    EXPECT_NE(plant->pivot->LocalPosition(), Vector3(0.0f));
    Frames(20);
    EXPECT_EQ(plant->pivot->LocalPosition(), Vector3(0.0f));
    EXPECT_EQ(plant->pivot->LocalRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

// Forced watering at 60 frames a second: the per-frame share is carried over, so a plant whose
// share is below one point still fills, at the same rate as a large one.
class ForcedWateringTest : public FarmTest, public ::testing::WithParamInterface<int> {};

TEST_P(ForcedWateringTest, FillsInAboutAFifthOfASecondForAnyMaxHealth) {
    StartFarm({1}, GetParam());
    Plant* plant = Plants()[0];
    plant->SetIsSeeded(true);
    plant->ForceAutoWater();
    const int frames = FramesUntil([&] { return !plant->IsForceAutoWatering(); }, 200);
    EXPECT_EQ(plant->Health(), GetParam());
    // A fifth of a second is 12 frames. With a maximum of 1 each frame adds about a twelfth of a
    // point, with 100 about 8.3, yet the same window holds for both.
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 14);
}

// The first three values give a share below one point a frame, 11 only just; the last two give
// more.
INSTANTIATE_TEST_SUITE_P(MaxHealth, ForcedWateringTest, ::testing::Values(1, 5, 11, 60, 100));

}  // namespace
}  // namespace furrow
