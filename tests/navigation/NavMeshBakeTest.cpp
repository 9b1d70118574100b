/*
 * Checks what a bake makes of its sources and how agents cope when the mesh changes beneath them.
 * Sources and raw triangles take effect only at the next Rebake, so each change is followed by one
 * before the mesh is probed. SamplePosition is the main probe: a small reach shows that a point is
 * walkable, and a larger one shows where the nearest edge lies. The later tests also let an agent
 * walk, to see that its path and destination follow the new mesh.
 */
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "navigation/NavTestFixture.h"

namespace furrow {
namespace {

using Kind = NavMeshSource::Kind;

class NavMeshBakeTest : public testing::NavTest {};

TEST_F(NavMeshBakeTest, SamplePositionFindsTheNearestMeshPointWithinTheDistance) {
    Ground(Active(), 10.0f, 10.0f);  // x and z in [-5, 5]; walkable to 4.5 after the radius
    nav->Rebake();
    ASSERT_TRUE(nav->HasMesh());
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 point;
        float maxDistance;
        bool found;
        Vector3 expected;
    };
    // The edge is at 4.5, so the point at x = 7 is 2.5 away: a reach of 3 finds it and 2 does not.
    // The corner point is 2 off on each axis, within a box of 2.5, but its true distance is about
    // 2.83.
    const Case cases[] = {
        {"above the surface", {1, 1.5f, 2}, 2.0f, true, {1, 0, 2}},
        {"beside the mesh", {7, 0, 0}, 3.0f, true, {4.5f, 0, 0}},
        {"beside, out of reach", {7, 0, 0}, 2.0f, false, {}},
        {"off a corner, out of reach though inside the box", {6.5f, 0, 6.5f}, 2.5f, false, {}},
        {"below, in reach", {0, -1, 0}, 1.5f, true, {0, 0, 0}},
        {"unbounded distance", {60, 0, 60}, inf, true, {4.5f, 0, 4.5f}},
        {"negative distance", {0, 0, 0}, -1.0f, false, {}},
        {"NaN distance", {0, 0, 0}, nan, false, {}},
        {"NaN point", {nan, 0, 0}, 5.0f, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, hit), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) {
            // A miss reports an infinite distance, so a caller comparing distances never takes it
            // for the nearest.
            EXPECT_TRUE(std::isinf(hit.distance));
            continue;
        }
        // Edges are only as exact as the bake's grid, hence the wide sideways tolerance. Height is
        // held much tighter.
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.15f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.15f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.01f);
        EXPECT_NEAR(hit.distance, Distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
    }
}

TEST_F(NavMeshBakeTest, NothingToSampleWithoutAMeshOrASystem) {
    nav->Rebake();
    NavMeshHit hit;
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), 10.0f, hit));
    Ground(Active(), 10.0f, 10.0f);
    nav->Rebake();
    // Destroys the system. The static call has to notice that and report a miss.
    nav.reset();
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(0.0f), 10.0f, hit));
}

TEST_F(NavMeshBakeTest, ObstaclesCutHolesWhateverTheirHeight) {
    // A kerb lower than a step would otherwise merge into the ground and be walked over.
    for (float height : {0.15f, 0.3f, 3.0f}) {
        SCOPED_TRACE(height);
        GameObject* ground = Ground(Active(), 10.0f, 10.0f);
        GameObject* wall = Wall(Active(), Vector3(0.0f), Vector3(2.0f, height, 2.0f));
        nav->Rebake();
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0.0f, height, 0.0f), 5.0f, hit));
        // Off the 2 x 2 footprint by about the agent radius.
        EXPECT_GT(std::max(std::abs(hit.position.x), std::abs(hit.position.z)), 1.3f);
        EXPECT_LT(hit.position.y, 0.01f) << "not on top of it";
        // Both go, so the next height starts from an empty scene and does not keep the old hole.
        world().DestroyImmediate(ground);
        world().DestroyImmediate(wall);
    }
}

TEST_F(NavMeshBakeTest, RotatedAndScaledSourcesBakeWhereTheyAre) {
    GameObject* ground = Ground(Active(), 10.0f, 10.0f);
    ground->transform()->SetLocalScale(Vector3(2.0f, 1.0f, 1.0f));  // x in [-10, 10]
    // A plank turned 90 degrees about y, lifted: z in [-4, 4] around x = 15, top at 1.
    GameObject* plank = Active().CreateObject("Plank");
    plank->transform()->SetPosition(Vector3(15.0f, 1.0f, 0.0f));
    plank->transform()->SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    auto* s = plank->AddComponent<NavMeshSource>();
    // Half the height below the origin, which puts the top face at the object's own y of 1.
    s->center = Vector3(0.0f, -0.25f, 0.0f);
    s->size = Vector3(8.0f, 0.5f, 2.0f);
    nav->Rebake();
    NavMeshHit hit;
    // Unscaled, the mesh would end at 4.5, so x = 9 is found only if the scale was applied.
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(9.0f, 0.0f, 0.0f), 0.2f, hit));
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(15.0f, 1.0f, 3.0f), 0.3f, hit));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.01f);
    // Without the turn the plank would reach from x = 11 to 19 and cover this point. Turned, it
    // ends at 16.
    EXPECT_FALSE(NavMesh::SamplePosition(Vector3(18.0f, 1.0f, 0.0f), 1.0f, hit));
}

TEST_F(NavMeshBakeTest, InactiveAndDisabledSourcesAreLeftOut) {
    GameObject* ground = Ground(Active(), 10.0f, 10.0f);
    GameObject* wall = Wall(Active(), Vector3(0.0f), Vector3(3.0f, 2.0f, 3.0f));
    wall->SetActive(false);
    nav->Rebake();
    NavMeshHit hit;
    // Such a short reach at the wall's centre succeeds only if no hole was cut there.
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(0.0f), 0.1f, hit));
    // The wall was left out through its object, the ground through its component. With both gone
    // nothing is left to bake.
    ground->GetComponent<NavMeshSource>()->SetEnabled(false);
    nav->Rebake();
    EXPECT_FALSE(nav->HasMesh());
}

TEST_F(NavMeshBakeTest, ASourceWithABrokenTransformIsLeftOutAndReported) {
    Ground(Active(), 10.0f, 10.0f);
    GameObject* broken = Wall(Active(), Vector3(0.0f), Vector3(2.0f, 2.0f, 2.0f));
    broken->transform()->SetLocalScale(Vector3(std::numeric_limits<float>::quiet_NaN()));
    log::Capture capture;
    nav->Rebake();
    EXPECT_TRUE(capture.Contains("'Wall' is not finite"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition(Vector3(0.0f), 0.1f, hit)) << "the rest is baked";
}

TEST_F(NavMeshBakeTest, RebakeAfterAddingAWallRebuildsOnlyItsTilesAndChangesThePath) {
    Ground(Active(), 40.0f, 40.0f);
    nav->Rebake();
    const int tiles = nav->LastBake().tiles;
    // With only a few tiles, a partial rebuild could not be told from a full one below.
    ASSERT_GT(tiles, 4);
    nav->Rebake();
    EXPECT_EQ(nav->LastBake().rebuiltTiles, 0) << "nothing changed";

    NavMeshAgent* agent = Agent(Active(), Vector3(0.0f, 0.0f, -5.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 5.0f)));
    // The path may take some frames to arrive, and RemainingDistance is read only once it is
    // there.
    ASSERT_TRUE(RunUntil(10, [&] { return agent->HasPath(); }));
    EXPECT_NEAR(agent->RemainingDistance(), 10.0f, 0.2f);

    // A newly unlocked farm's fence across the way.
    Wall(Active(), Vector3(0.0f, 0.0f, 0.0f), Vector3(8.0f, 2.0f, 0.5f));
    nav->Rebake();
    EXPECT_GT(nav->LastBake().rebuiltTiles, 0);
    EXPECT_LT(nav->LastBake().rebuiltTiles, tiles);
    ASSERT_TRUE(RunUntil(10, [&] { return agent->HasPath(); }));
    // Straight on is 10 m. Round an end of the fence at about x = 4.5 it is 2 * sqrt(4.5² + 5²),
    // about 13.5.
    EXPECT_GT(agent->RemainingDistance(), 12.0f) << "the new path goes round the fence";

    bool crossed = false;
    ASSERT_TRUE(RunUntil(60 * 20, [&] {
        const Vector3 p = agent->transform()->Position();
        // Latches if the agent is ever within the fence's footprint, which the final position
        // could not show.
        crossed |= std::abs(p.x) < 4.0f && std::abs(p.z) < 0.25f;
        return Arrived(agent);
    }));
    EXPECT_FALSE(crossed);
}

TEST_F(NavMeshBakeTest, ADestinationCoveredByANewWallMovesToItsEdge) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(0.0f, 0.0f, -6.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 0.0f, 4.0f)));
    Frames(10);
    const Vector3 wallCenter(0.0f, 0.0f, 4.0f), wallSize(4.0f, 2.0f, 4.0f);
    Wall(Active(), wallCenter, wallSize);
    nav->Rebake();
    // The wall's near face is at z = 2 and the agent radius of 0.5 moves the edge to 1.5. The
    // stored destination changes with the bake, before any frame runs.
    EXPECT_LT(agent->Destination().z, 1.6f) << "in front of the wall, where the agent can stand";
    ASSERT_TRUE(RunUntil(60 * 20, [&] { return Arrived(agent); }));
    EXPECT_LT(agent->transform()->Position().z, 1.6f);
}

TEST_F(NavMeshBakeTest, NewSettingsRebakeEverythingAndWalkingAgentsCarryOn) {
    Ground(Active(), 20.0f, 20.0f);
    nav->Rebake();
    NavMeshAgent* agent = Agent(Active(), Vector3(-6.0f, 0.0f, 0.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(6.0f, 0.0f, 0.0f)));
    Frames(20);
    NavMeshSettings wider = nav->Settings();
    wider.agentRadius = 1.0f;
    wider.maxAgents = 1;
    nav->SetSettings(wider);
    nav->Rebake();
    // The radius shapes the mesh everywhere, so no tile can be kept although no source changed.
    EXPECT_EQ(nav->LastBake().rebuiltTiles, nav->LastBake().tiles);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(12.0f, 0.0f, 0.0f), 5.0f, hit));
    // The ground ends at 10 and the new radius is 1.
    EXPECT_NEAR(hit.position.x, 9.0f, 0.15f) << "kept a wider agent's radius off the edge";
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_TRUE(RunUntil(600, [&] { return Arrived(agent); }));
    log::Capture capture;
    // The walking agent holds the only place.
    EXPECT_FALSE(Agent(Active(), Vector3(0.0f))->IsOnNavMesh()) << "a crowd of one now";
}

TEST_F(NavMeshBakeTest, TrianglesFromAnotherLayerAreWalkable) {
    // A ramp rising 1 m over 10 m in z, as a height field would feed it.
    const int id =
        nav->AddTriangles({{-5, 0, 0}, {5, 0, 0}, {5, 1, 10}, {-5, 1, 10}}, {0, 2, 1, 0, 3, 2});
    nav->Rebake();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition(Vector3(0.0f, 2.0f, 5.0f), 2.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.5f, 0.15f);
    NavMeshAgent* agent = Agent(Active(), Vector3(0.0f, 0.0f, 1.0f));
    ASSERT_TRUE(agent->SetDestination(Vector3(0.0f, 1.0f, 9.0f)));
    EXPECT_TRUE(RunUntil(60 * 10, [&] { return Arrived(agent); }));
    // The ramp is 0.9 high at z = 9, so the agent ends on the surface and not at the requested
    // height of 1.
    EXPECT_NEAR(agent->transform()->Position().y, 0.9f, 0.15f);

    nav->RemoveTriangles(id);
    // The removal shows only after this bake, which leaves no mesh and takes the agent off it.
    nav->Rebake();
    EXPECT_FALSE(nav->HasMesh());
    EXPECT_FALSE(agent->IsOnNavMesh());
}

TEST_F(NavMeshBakeTest, MalformedTrianglesAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<Vector3> vertices;
        std::vector<int> indices;
    };
    const std::vector<Case> cases = {
        {"index past the end", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}},
        {"negative index", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, -1, 2}},
        {"not whole triangles", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}},
        {"non-finite vertex", {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 1, 2}},
        {"vertex too far out", {{0, 0, 0}, {1e9f, 0, 0}, {0, 0, 1}}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(nav->AddTriangles(c.vertices, c.indices), std::invalid_argument);
    }
    // A refused call must leave nothing behind for the next bake.
    nav->Rebake();
    EXPECT_FALSE(nav->HasMesh());
}

TEST_F(NavMeshBakeTest, OneSystemPerEngine) {
    EXPECT_THROW(NavigationSystem second(*engine), std::logic_error);
    // The failed constructor must not have replaced or cleared the current system.
    EXPECT_EQ(NavigationSystem::Current(), nav.get());
}

}  // namespace
}  // namespace furrow
