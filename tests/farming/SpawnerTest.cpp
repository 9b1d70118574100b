/*
 * Checks how a spawner fills the box between two corners with a grid of plants: the order of
 * cells, their offsets, when building starts, and how completion is reported. Apart from the last
 * test, each one gets an inactive spawner from MakeSpawner(), adjusts it and then activates it, so
 * its settings are in place before it wakes. The last test works through a whole farm, where
 * unlocking creates the plants and links them to their patch and farm.
 */
#include "FarmFixture.h"

namespace furrow {
namespace {

using testing::FarmTest;

class SpawnerTest : public FarmTest {
public:
    // A spawner from `corner` to `corner + span`, not yet created.
    PlantSpawner* MakeSpawner(GridCells grid, Vector3 span, Vector2 offsets,
                              PlantSpawner::TimingEnum timing = PlantSpawner::TimingEnum::NON) {
        // One template serves all spawners of a test.
        if (!plantTemplate) plantTemplate = PlantTemplate(10);
        GameObject* go = GameObject::Create("Spawner");
        // Inactive while it is being set up; otherwise the component could wake before its grid,
        // corners and timing are assigned.
        go->SetActive(false);
        // Away from the world origin, so a grid that ignored its corner would land in the wrong
        // place.
        go->transform()->SetPosition(Vector3(10.0f, 0.0f, 20.0f));
        auto* spawner = go->AddComponent<PlantSpawner>();
        spawner->prefabs = {plantTemplate};
        spawner->gridSize = grid;
        spawner->offsetRange = offsets;
        spawner->timing = timing;
        spawner->minPos = Child(go, "Min")->transform();
        Transform* max = Child(go, "Max")->transform();
        // Both corners are children of the spawner, and Min stays at its origin, so the local
        // position of Max is the span itself.
        max->SetLocalPosition(span);
        spawner->maxPos = max;
        return spawner;
    }
};

TEST_F(SpawnerTest, TheGridIsBuiltXMajorAndAppearsInADiagonalWave) {
    PlantSpawner* spawner = MakeSpawner({3, 1, 4}, Vector3(3.0f, 1.0f, 4.0f), {0.0f, 0.0f});
    spawner->delay = 0.1f;
    spawner->gameObject()->SetActive(true);
    int raised = 0;
    spawner->AllSpawned.Add(DelegateKey::Tagged(this, 1), [&](GridBasedSpawnerBase<Plant>* s) {
        EXPECT_EQ(s, spawner);
        EXPECT_EQ(s->Spawned().size(), 12u);
        ++raised;
    });
    // The event is raised inside this call with all 12 plants listed, before the wave has made
    // them visible.
    spawner->SpawnAllPatch();
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(spawner->Spawned().size(), 12u);
    const Vector3 corner = spawner->MinPos();
    for (int x = 0; x < 3; ++x)
        for (int z = 0; z < 4; ++z) {
            // z runs fastest, so cell (x, 0, z) sits at x * 4 + z: (2, 0, 3) is 2 * 4 + 3 = 11.
            // Span divided by grid gives cells of size 1, so the indices are also the distances
            // from the corner.
            const Plant* p = spawner->Spawned()[static_cast<size_t>(x * 4 + z)];
            EXPECT_EQ(p->transform()->Position(), corner + Vector3(x, 0.0f, z));
            EXPECT_EQ(p->transform()->Parent(), spawner->transform());
            EXPECT_EQ(p->transform()->Rotation(), plantTemplate->transform()->Rotation());
        }
    GameObject* last = spawner->Spawned()[11]->graphicAnimation->gameObject();  // cell (2, 0, 3)
    GameObject* first = spawner->Spawned()[0]->graphicAnimation->gameObject();
    Frames(1);
    EXPECT_TRUE(first->ActiveSelf());
    // The wait grows with x + z, so cell (2, 0, 3) appears after 5 * 0.1 = 0.5 seconds, or 30
    // frames. The checks fall on frame 29, just before, and frame 31, just after.
    Frames(28);
    EXPECT_FALSE(last->ActiveSelf());
    Frames(2);
    EXPECT_TRUE(last->ActiveSelf());
}

TEST_F(SpawnerTest, OffsetsShiftEachAxisByTheirShareOfACell) {
    struct Case {
        Vector2 range;
    };
    const Case cases[] = {{{0.0f, 0.0f}}, {{0.25f, 0.75f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.y);
        PlantSpawner* spawner = MakeSpawner({2, 2, 2}, Vector3(4.0f, 1.0f, 6.0f), c.range);
        // Turning the corner shows that the grid follows its rotation and not the world axes.
        spawner->minPos->SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        spawner->gameObject()->SetActive(true);
        spawner->SpawnAllPatch();
        // Span divided by grid on each axis: 4 / 2, 1 / 2 and 6 / 2. Unequal sizes reveal an
        // offset scaled by the wrong axis.
        const Vector3 cell(2.0f, 0.5f, 3.0f);
        const Quaternion inverse = Inverse(spawner->minPos->Rotation());
        size_t i = 0;
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                for (int z = 0; z < 2; ++z) {
                    const Vector3 at = spawner->Spawned()[i++]->transform()->Position();
                    // Undoes the corner's position and rotation and then measures in cells.
                    // Subtracting the cell index leaves the offset as a fraction of a cell, which
                    // must lie within the range, give or take rounding.
                    const Vector3 local = inverse * (at - spawner->MinPos()) / cell;
                    const Vector3 offset = local - Vector3(x, y, z);
                    for (int axis = 0; axis < 3; ++axis) {
                        EXPECT_GE(offset[axis], c.range.x - 1e-4f);
                        EXPECT_LE(offset[axis], c.range.y + 1e-4f);
                    }
                }
    }
}

TEST_F(SpawnerTest, TimingDecidesWhenTheGridIsBuilt) {
    struct Case {
        PlantSpawner::TimingEnum timing;
        size_t atCreation;
        size_t afterFirstFrame;
    };
    const Case cases[] = {
        {PlantSpawner::TimingEnum::awake, 2, 2},
        {PlantSpawner::TimingEnum::start, 0, 2},
        {PlantSpawner::TimingEnum::NON, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.timing));
        PlantSpawner* spawner = MakeSpawner({2, 1, 1}, Vector3(2.0f), {0.0f, 0.0f}, c.timing);
        spawner->gameObject()->SetActive(true);
        // Waking happens during activation, so `awake` has built its two plants already, while
        // `start` waits for the first frame. `NON` builds nothing until SpawnAllPatch() is called.
        EXPECT_EQ(spawner->Spawned().size(), c.atCreation);
        Frames(1);
        EXPECT_EQ(spawner->Spawned().size(), c.afterFirstFrame);
    }
}

TEST_F(SpawnerTest, ANonPositiveGridSpawnsNothingButStillReports) {
    // A zero on one axis empties the whole grid. The event still comes, so a listener waiting for
    // completion is not left hanging.
    PlantSpawner* spawner = MakeSpawner({3, 0, 2}, Vector3(2.0f), {0.0f, 0.0f});
    spawner->gameObject()->SetActive(true);
    int raised = 0;
    spawner->AllSpawned.Add(DelegateKey::Tagged(this, 2),
                            [&](GridBasedSpawnerBase<Plant>*) { ++raised; });
    spawner->SpawnAllPatch();
    EXPECT_TRUE(spawner->Spawned().empty());
    EXPECT_EQ(raised, 1);
}

TEST_F(SpawnerTest, UnlockingAFarmRegistersEveryPlantWithItsPatchAndFarm) {
    BuildFarm({3, 2}, 4);
    EXPECT_TRUE(farm->Plants().empty());
    reporter->ReportUnlocked();
    ASSERT_EQ(farm->Plants().size(), 5u);
    // Each plant has a maximum of 4, so three plants make 12 and two make 8.
    EXPECT_EQ(patches[0]->MaxHealth(), 12);
    EXPECT_EQ(patches[1]->MaxHealth(), 8);
    for (FarmPatch* patch : patches)
        for (Plant* p : patch->Plants()) {
            EXPECT_EQ(p->MyPatch(), patch);
            EXPECT_EQ(p->GetFarm(), farm);
        }
    // The farm lists its plants patch by patch, so index 3 is the first plant after the three of
    // the first patch.
    EXPECT_EQ(farm->Plants()[3], patches[1]->Plants()[0]);
}

}  // namespace
}  // namespace furrow
