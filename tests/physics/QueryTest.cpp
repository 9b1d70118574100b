/*
 * Tests overlap queries and raycasts against spheres, meshes, height fields and boxes. The overlap
 * tests share a grid of numbered spheres and translate returned pointers back to numbers, which
 * makes order, filtering and buffer limits easy to compare. The raycast tests build their own
 * shapes, and cover surface hits, rejected shape data and objects moved between steps. Some tests
 * write the global trigger setting, which the fixture restores.
 */
#include <string>
#include <vector>

#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "support/AllocationCounter.h"
#include "physics/PhysicsFixture.h"

namespace furrow {
namespace {

constexpr int kPlantLayer = 9;

// Twelve small spheres on a 4 x 3 grid (x = 0..3, z = 0..2), created column by column;
// the even ones sit on their own layer, sphere 5 is a trigger.
class OverlapTest : public testing::PhysicsTest {
public:
    void SetUp() override {
        PhysicsTest::SetUp();
        for (int x = 0; x < 4; ++x)
            for (int z = 0; z < 3; ++z) {
                // The number equals 3 * x + z, so sphere 5 stands at x = 1, z = 2. Being odd, it
                // is on layer 0, which keeps the trigger out of the plant layer.
                int i = static_cast<int>(spheres.size());
                GameObject* go = Make("S" + std::to_string(i), Vector3(x, 0.0f, z),
                                      i % 2 == 0 ? kPlantLayer : 0);
                spheres.push_back(AddSphere(go, 0.2f, i == 5));
            }
        Frames(1);
    }
    // Indices of the colliders in buffer[0..n-1]; -1 for anything else.
    std::vector<int> Indices(Collider* const* buffer, int n) const {
        // Reads n slots whether or not the last query filled them, so a caller can pass a larger n
        // to look at what was left behind. An unknown pointer is only compared, not dereferenced.
        std::vector<int> out;
        for (int i = 0; i < n; ++i) {
            int found = -1;
            for (size_t k = 0; k < spheres.size(); ++k)
                if (spheres[k] == buffer[i]) found = static_cast<int>(k);
            out.push_back(found);
        }
        return out;
    }
    // In creation order: position k holds the collider of object "Sk".
    std::vector<Collider*> spheres;
};

TEST_F(OverlapTest, CapsuleFillsOnlyTheSlotsItReportsInCreationOrder) {
    // A non-null address that no collider has. It is only compared, to show that a slot was not
    // written.
    Collider* sentinel = reinterpret_cast<Collider*>(uintptr_t{0x1});
    Collider* buffer[10];
    std::fill(std::begin(buffer), std::end(buffer), sentinel);

    // The axis runs along z = 1 and the radius is 1.5, so the rows at z = 0 and z = 2 are 1 m away
    // and all twelve spheres overlap. With room for eight, the query must stop at eight and leave
    // slots 8 and 9 alone.
    int n = Physics::OverlapCapsuleNonAlloc(Vector3(-1, 0, 1), Vector3(4, 0, 1), 1.5f, buffer, 8);
    ASSERT_EQ(n, 8);
    EXPECT_EQ(Indices(buffer, 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(buffer[8], sentinel);
    EXPECT_EQ(buffer[9], sentinel);

    // The column at x = 3 only: three results over the first three slots, the rest untouched.
    n = Physics::OverlapCapsuleNonAlloc(Vector3(3, 0, 0), Vector3(3, 0, 2), 0.3f, buffer, 8);
    ASSERT_EQ(n, 3);
    // Slots 3 to 7 still hold the first query's results; a query that cleared the rest of its
    // buffer would fail here.
    EXPECT_EQ(Indices(buffer, 8), (std::vector<int>{9, 10, 11, 3, 4, 5, 6, 7}));
    EXPECT_EQ(buffer[8], sentinel);

    // A sphere reaching four grid points, and the allocating form that reports them all.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.5f, 0, 0.5f), 0.6f, buffer, 8), 4);
    // The four centres are about 0.71 away, within 0.6 + 0.2 = 0.8. The next nearest are about
    // 1.58 away.
    EXPECT_EQ(Indices(buffer, 4), (std::vector<int>{0, 1, 3, 4}));
    // No buffer limits this form, so it returns all twelve, trigger included, as the global
    // setting is on.
    EXPECT_EQ(Physics::OverlapCapsule(Vector3(-1, 0, 1), Vector3(4, 0, 1), 1.5f).size(), 12u);
}

TEST_F(OverlapTest, MasksTriggersAndInactiveCollidersFilterResults) {
    // Spheres 1 and 3 are taken out in two ways, by object and by component. No frame runs
    // afterwards, so the queries must notice at once, and neither number appears in any row.
    spheres[1]->gameObject()->SetActive(false);
    spheres[3]->SetEnabled(false);
    struct Row {
        const char* name;
        LayerMask mask;
        bool globalTriggers;
        QueryTriggerInteraction triggers;
        std::vector<int> expected;
    };
    // Bit 9 selects the even spheres.
    const LayerMask plants{1u << kPlantLayer};
    const Row rows[] = {
        {"everything",
         LayerMask::Everything(),
         true,
         QueryTriggerInteraction::UseGlobal,
         {0, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"plant layer", plants, true, QueryTriggerInteraction::UseGlobal, {0, 2, 4, 6, 8, 10}},
        {"empty mask", LayerMask{0}, true, QueryTriggerInteraction::UseGlobal, {}},
        {"global setting drops triggers",
         LayerMask::Everything(),
         false,
         QueryTriggerInteraction::UseGlobal,
         {0, 2, 4, 6, 7, 8, 9, 10, 11}},
        {"query asks for triggers",
         LayerMask::Everything(),
         false,
         QueryTriggerInteraction::Collide,
         {0, 2, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"query ignores triggers",
         LayerMask::Everything(),
         true,
         QueryTriggerInteraction::Ignore,
         {0, 2, 4, 6, 7, 8, 9, 10, 11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The UseGlobal rows follow this value. The Collide row runs with it off and the Ignore
        // row with it on, to show that the query's own choice wins.
        Physics::queriesHitTriggers = row.globalTriggers;
        // Sixteen slots exceed the twelve spheres, so a short result comes from filtering and not
        // from a full buffer.
        Collider* buffer[16];
        int n = Physics::OverlapCapsuleNonAlloc(Vector3(-1, 0, 1), Vector3(4, 0, 1), 1.5f, buffer,
                                                16, row.mask, row.triggers);
        EXPECT_EQ(Indices(buffer, n), row.expected);
    }
}

TEST_F(OverlapTest, SteadyStateQueriesAllocateNothing) {
    Collider* buffer[8];
    // Warm-up: storage that grows on first use may do so here, before the counters are read.
    for (int i = 0; i < 3; ++i) {
        Physics::OverlapCapsuleNonAlloc(Vector3(-1, 0, 1), Vector3(4, 0, 1), 1.5f, buffer, 8);
        Physics::OverlapSphereNonAlloc(Vector3(1, 0, 1), 1.0f, buffer, 8);
    }
    const long before = test::AllocationCount();
    // Native allocations have their own counter, so both have to stay level.
    const uint64_t nativeBefore = PhysicsSystem::NativeAllocationCount();
    int total = 0;
    for (int i = 0; i < 100; ++i) {
        total +=
            Physics::OverlapCapsuleNonAlloc(Vector3(-1, 0, 1), Vector3(4, 0, 1), 1.5f, buffer, 8);
        total += Physics::OverlapSphereNonAlloc(Vector3(1, 0, 1), 1.0f, buffer, 8);
    }
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_EQ(PhysicsSystem::NativeAllocationCount() - nativeBefore, 0u);
    // The capsule stops at its buffer size of 8. The sphere finds 5: number 4 at its centre and
    // the neighbours 1, 3, 5 and 7 at distance 1, within 1.0 + 0.2; the diagonals at 1.41 are too
    // far. The total also proves that the measured queries did real work.
    EXPECT_EQ(total, 100 * (8 + 5));
}

class RaycastTest : public testing::PhysicsTest {};

TEST_F(RaycastTest, RayFindsTheGroundOnlyWhereThereIsGround) {
    // A 3 x 3 grid of unit quads at y = 0 around the origin, the middle one missing.
    std::vector<Vector3> vertices;
    // Sixteen corners from -1.5 to 1.5, x running fastest, so corner (x, z) has index z * 4 + x.
    for (int z = 0; z < 4; ++z)
        for (int x = 0; x < 4; ++x) vertices.emplace_back(x - 1.5f, 0.0f, z - 1.5f);
    std::vector<int> triangles;
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x) {
            // This quad spans -0.5 to 0.5 on both axes, which puts the hole around the origin.
            if (x == 1 && z == 1) continue;
            int a = z * 4 + x;
            // a + 1 is the next corner in x, a + 4 the next in z. In this order the cross product
            // of the edges points up for both triangles; the other order would turn the faces
            // downwards.
            triangles.insert(triangles.end(), {a, a + 4, a + 1, a + 1, a + 4, a + 5});
        }
    GameObject* ground = Make("Ground", Vector3(0.0f), 3);
    auto* mesh = ground->AddComponent<MeshCollider>();
    mesh->SetMesh(vertices, triangles);

    struct Row {
        const char* name;
        Vector3 origin, direction;
        float maxDistance;
        LayerMask mask;
        bool hits;
        Vector3 normal;
        float distance;
    };
    const Vector3 down(0, -1, 0), up(0, 1, 0);
    // The rays at (1, 1) run through the diagonal shared by two triangles, so they also check that
    // there is no gap at the seam. The ray from below expects a hit on the back of the faces, with
    // the normal turned towards it. In rows that miss, normal and distance are mere fillers.
    const Row rows[] = {
        {"straight down onto ground", Vector3(1, 5, 1), down, 100, LayerMask::Everything(), true,
         up, 5},
        {"over the hole", Vector3(0, 5, 0), down, 100, LayerMask::Everything(), false, up, 0},
        {"beyond the ground's edge", Vector3(3, 5, 0), down, 100, LayerMask::Everything(), false,
         up, 0},
        {"too short", Vector3(1, 5, 1), down, 4.9f, LayerMask::Everything(), false, up, 0},
        {"ground's layer masked out", Vector3(1, 5, 1), down, 100, LayerMask{~(1u << 3)}, false, up,
         0},
        {"empty mask", Vector3(1, 5, 1), down, 100, LayerMask{0}, false, up, 0},
        {"from below, facing the ray", Vector3(-1, -2, 1), up, kInfinity, LayerMask::Everything(),
         true, down, 2},
        {"no direction", Vector3(1, 5, 1), Vector3(0.0f), 100, LayerMask::Everything(), false, up,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RaycastHit hit;
        bool found = Physics::Raycast(row.origin, row.direction, row.maxDistance, hit, row.mask);
        // Fatal, since the checks below read a hit that is only meaningful when something was
        // found.
        ASSERT_EQ(found, row.hits);
        if (!found) continue;
        EXPECT_EQ(hit.collider, mesh);
        EXPECT_NEAR(hit.distance, row.distance, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(Distance(hit.normal, row.normal), 0.0f, 1e-3f);
    }
    // At height 0.05 a radius of 0.1 reaches the surface, and the mesh is listed once although two
    // triangles are touched. At 0.15 a gap of 0.05 remains. The last sphere, of radius 0.3, fits
    // inside the hole, whose edges are 0.5 away.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(1, 0.05f, 1), 0.1f), std::vector<Collider*>{mesh});
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1, 0.15f, 1), 0.1f).empty());
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(0, 0, 0), 0.3f).empty());
}

TEST_F(RaycastTest, HeightFieldFollowsItsSamples) {
    // Heights rising 0.5 per metre along x, from the corner at (-2, 0, -2).
    std::vector<float> heights;
    // Samples are stored with x running fastest; swapped axes would make the slope run along z and
    // fail the checks below.
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) heights.push_back(0.5f * x);
    GameObject* ground = Make("Hills", Vector3(0.0f));
    auto* field = ground->AddComponent<HeightFieldCollider>();
    field->SetCenter(Vector3(-2.0f, 0.0f, -2.0f));
    field->SetGrid(5, 5, 1.0f, heights);

    // -2 is the very edge and 0 lies on a sample, while -0.5 and 1.25 need interpolation: at 1.25
    // the height lies between samples 1.5 and 2.0, at 0.5 * 3.25 = 1.625.
    for (float x : {-2.0f, -0.5f, 0.0f, 1.25f}) {
        SCOPED_TRACE(x);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(x, 10, 0.3f), Vector3(0, -1, 0), hit));
        EXPECT_EQ(hit.collider, field);
        EXPECT_NEAR(hit.point.y, 0.5f * (x + 2.0f), 1e-3f);
        EXPECT_NEAR(Distance(hit.normal, Normalized(Vector3(-0.5f, 1, 0))), 0.0f, 1e-3f);
    }
    RaycastHit miss;
    // Five samples 1 m apart span 4 m, so the field ends at x = 2.
    EXPECT_FALSE(Physics::Raycast(Vector3(2.5f, 10, 0), Vector3(0, -1, 0), miss));
    // The surface is at 1.5 here, so a centre at 1.45 is within reach. From 1.7 the slope is still
    // about 0.18 away, more than the radius of 0.1.
    EXPECT_EQ(Physics::OverlapSphere(Vector3(1, 1.45f, 0), 0.1f), std::vector<Collider*>{field});
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(1, 1.7f, 0), 0.1f).empty());
}

// Broken shape data leaves the collider out (or its bad triangles) with one warning, instead
// of reading outside the vertex list or putting infinite bounds into the broadphase.
TEST_F(RaycastTest, BadShapeDataIsLeftOutAndReported) {
    log::Capture capture;
    GameObject* a = Make("Mesh", Vector3(0.0f));
    auto* mesh = a->AddComponent<MeshCollider>();
    // The first triangle is valid. The second uses index 7 and the third index -1, with only three
    // vertices to choose from.
    mesh->SetMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2, 0, 1, 7, -1, 0, 1});
    GameObject* b = Make("Field", Vector3(10, 0, 0));
    // A 3 x 3 grid needs nine heights and gets four.
    b->AddComponent<HeightFieldCollider>()->SetGrid(3, 3, 1.0f, {0, 0, 0, 0});
    GameObject* c = Make("Box", Vector3(20, 0, 0));
    AddBox(c, Vector3(1, kInfinity, 1));
    // Two steps, so a warning repeated per step would upset the count below.
    Frames(2);

    RaycastHit hit;
    // The point (0.2, 0.2) lies inside the valid triangle, which must survive its bad neighbours.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.2f, 1, 0.2f), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_FALSE(Physics::Raycast(Vector3(11, 1, 1), Vector3(0, -1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(20, 1, 0), Vector3(0, -1, 0), hit));
    EXPECT_TRUE(Physics::OverlapSphere(Vector3(20, 0, 0), 1.0f).empty());
    int warnings = 0;
    for (const auto& line : capture.Lines()) warnings += line.level == log::Level::Warning;
    // One for each collider: the two bad triangles of the mesh share a single warning.
    EXPECT_EQ(warnings, 3);
    EXPECT_TRUE(capture.Contains("'Mesh'"));
}

// Something moved by code between steps is where the code put it for the very next query.
TEST_F(RaycastTest, QueriesSeeTransformsMovedByCode) {
    enum class Kind { Static, Kinematic, Dynamic, ChildOfMovedParent, GrandchildOfMovedRoot };
    for (Kind kind : {Kind::Static, Kind::Kinematic, Kind::Dynamic, Kind::ChildOfMovedParent,
                      Kind::GrandchildOfMovedRoot}) {
        SCOPED_TRACE(static_cast<int>(kind));
        GameObject* root = Make("Root", Vector3(0.0f));
        GameObject* holder = root;
        if (kind == Kind::ChildOfMovedParent || kind == Kind::GrandchildOfMovedRoot) {
            holder = Make("Child", Vector3(0.0f));
            holder->transform()->SetParent(root->transform());
        }
        if (kind == Kind::GrandchildOfMovedRoot) {
            GameObject* middle = holder;
            holder = Make("Grandchild", Vector3(0.0f));
            holder->transform()->SetParent(middle->transform());
            // The middle one moves and is read while the collider below stays unread.
            middle->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
            (void)middle->transform()->Position();
        }
        BoxCollider* box = AddBox(holder, Vector3(1.0f));
        // The body goes on the root, which here also holds the box. The other kinds have no body
        // at all.
        if (kind == Kind::Kinematic || kind == Kind::Dynamic)
            AddBody(root, kind == Kind::Kinematic);
        Frames(1);

        // No frame runs between this move and the queries, so they have to pick up the new
        // transform themselves, even when the collider sits one or two levels below the moved
        // object.
        root->transform()->SetPosition(Vector3(20, 0, 0));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(20, 5, 0), Vector3(0, -1, 0), hit));
        EXPECT_EQ(hit.collider, box);
        // The top face of a unit box centred at y = 0.
        EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
        EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
        EXPECT_EQ(Physics::OverlapSphere(Vector3(20, 0, 0), 0.1f), std::vector<Collider*>{box});

        // A second move in the same frame, after a query already synced the first one.
        root->transform()->SetPosition(Vector3(-20, 0, 0));
        EXPECT_EQ(Physics::OverlapSphere(Vector3(-20, 0, 0), 0.1f), std::vector<Collider*>{box});
        EXPECT_TRUE(Physics::OverlapSphere(Vector3(20, 0, 0), 0.1f).empty());
        // Removed before the next kind is tried; a box left at x = -20 would show up in that
        // round's overlap there.
        world().DestroyImmediate(root);
    }
}

}  // namespace
}  // namespace furrow
