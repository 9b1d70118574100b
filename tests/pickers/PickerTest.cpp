// The picker worker's moves and rounds on a small world: its turn rate whatever the frame
// rate, its patrol, and a farm searched at every one of its worker points.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PickerFixture.h"
#include "engine/math/Random.h"
#include "game/farming/FarmDataContainer.h"

namespace furrow::testing {
namespace {

TEST(PickerPatrolPointsTest, NeverGivesThePointItWasAskedFromAndReachesEveryPoint) {
    Engine engine;
    Random::InitState(11);
    for (int count : {2, 4}) {
        auto* points = GameObject::Create("Patrol")->AddComponent<PickerPatrolPoints>();
        for (int i = 0; i < count; ++i) points->patrolPoints.emplace_back(GameObject::Create("P")->transform());
        std::set<Transform*> seen;
        Transform* current = points->GetPoint(nullptr);
        for (int i = 0; i < 400; ++i) {
            Transform* next = points->GetPoint(current);
            ASSERT_NE(next, current) << count << " points, draw " << i;
            seen.insert(next);
            current = next;
        }
        EXPECT_EQ(seen.size(), static_cast<size_t>(count));
        points->gameObject()->SetActive(false);
    }
}

// The turn of a physics step takes the real time since the previous step: at 30 frames a
// second two steps share one frame, at 120 one step comes every other frame.
TEST_F(PickerTest, TurnsAtTheSameRateAtThirtyAndAHundredAndTwentyFramesASecond) {
    Patrol({Vector3(30.0f, 0.0f, 0.0f), Vector3(30.0f, 0.0f, 0.5f)});
    BuildPicker(Vector3(0.0f), 90.0f, 0.5f);
    for (int fps : {30, 120}) {
        worker->transform()->SetRotation(QuatIdentity());
        body->SetRotation(QuatIdentity());
        Run(1, 1.0f / static_cast<float>(fps));
        const float before = Yaw();
        Run(fps / 2, 1.0f / static_cast<float>(fps));  // half a second
        EXPECT_NEAR(Yaw() - before, 45.0f, 4.0f) << fps << " frames a second";
    }
}

TEST_F(PickerTest, WandersBetweenPatrolPointsWhileNoFarmHasProduce) {
    Patrol({Vector3(-6.0f, 0.0f, 0.0f), Vector3(6.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 8.0f)});
    BuildPicker(Vector3(0.0f, 0.0f, -4.0f), 720.0f, 8.0f);
    std::vector<Transform*> visited;
    for (int i = 0; i < 60 * 20; ++i) {
        Run(1);
        Transform* p = idle->PatrolPoint();
        if (p && (visited.empty() || visited.back() != p)) visited.push_back(p);
    }
    EXPECT_EQ(worker->CurrentState(), idle);
    // Each point reached in turn (a new one is picked only on arrival), never one twice running.
    EXPECT_GE(visited.size(), 6u);
}

// A point off the navigation mesh cannot be reached: the picker gives up on it and goes on to
// the next one instead of driving at it for ever.
TEST_F(PickerTest, GivesUpOnAPatrolPointOffTheMeshAndWandersOn) {
    Patrol({Vector3(0.0f, 0.0f, 100.0f), Vector3(10.0f, 0.0f, 0.0f)});
    BuildPicker(Vector3(0.0f), 720.0f, 8.0f);
    int reachedOnMesh = 0;
    Transform* last = nullptr;
    for (int i = 0; i < 60 * 30; ++i) {
        Run(1);
        Transform* p = idle->PatrolPoint();
        if (p != last && last && Distance(last->Position(), Vector3(10.0f, 0.0f, 0.0f)) < 0.1f) ++reachedOnMesh;
        last = p;
    }
    // With two points it alternates; the reachable one is reached again and again.
    EXPECT_GE(reachedOnMesh, 3);
    EXPECT_LT(worker->transform()->Position().z, 41.0f);
}

// Four worker points, a pickup beside each and none elsewhere, and a whole-farm search that
// reaches nothing: only searching every worker point gathers all four.
TEST_F(PickerTest, SearchesEveryWorkerPointTheLastOneIncluded) {
    Patrol({Vector3(-30.0f, 0.0f, -30.0f), Vector3(-30.0f, 0.0f, -28.0f)});
    BuildPicker(Vector3(0.0f), 720.0f, 6.0f);
    auto* data = farm->data.Get();
    data->FarmRadious = 0.0f;
    const Vector3 spots[] = {{-7, 0, -7}, {7, 0, -7}, {-7, 0, 7}, {7, 0, 7}};
    std::vector<Pickup*> lying;
    for (const Vector3& s : spots) {
        Transform* point = GameObject::Create("WorkerPoint")->transform();
        point->SetPosition(s);
        data->workerPoint.emplace_back(point);
        lying.push_back(DropOne());
    }
    Run(60);  // the pops end
    for (size_t i = 0; i < lying.size(); ++i) lying[i]->transform()->SetPosition(spots[i] + Vector3(0.6f, 0.3f, 0.0f));
    worker->TargetFarm = farm;
    worker->ChangeState(pick);
    Run(60 * 12);
    EXPECT_EQ(inventory->GetItemAmount("wheat"), 4) << "a worker point was never searched";
    EXPECT_EQ(farm->AllResourceOnFarmCount, 0);
    // Bare and loaded: off to the silo.
    EXPECT_EQ(worker->CurrentState(), sell);
}

}  // namespace
}  // namespace furrow::testing
