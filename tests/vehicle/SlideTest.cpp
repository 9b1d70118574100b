#include <cmath>

#include "engine/physics/SphereCollider.h"
#include "vehicle/VehicleFixture.h"

namespace furrow {
namespace {

constexpr int kObstacleLayer = 10;

// The vehicle (4 units/s) on flat ground, dragged at full strength toward an obstacle, with
// sliding on; distances are over the second after it reached the obstacle.
struct SlideCase {
    const char* name;
    bool rock;          // a round rock ahead instead of a long fence along x at z = 3
    float dragDegrees;  // screen angle of the drag, from screen right
    float minMoved, maxMoved;
    int bumps;
};

class SlideTest : public testing::VehicleTest {};

TEST_F(SlideTest, GrazingAFenceOrRockSlidesAlongItWithOneBump) {
    const SlideCase cases[] = {
        {"a fence grazed at 26 degrees keeps most of the speed along it", false, 26.0f, 2.0f, 4.0f, 1},
        {"a fence met head-on stops the vehicle", false, 90.0f, 0.0f, 0.3f, 1},
        {"a rock grazed off-centre is driven round", true, 90.0f, 2.0f, 4.0f, 1},
        {"driving beside a fence is no bump", false, 0.0f, 3.8f, 4.1f, 0},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = Ground(Vector3(0.0f), Vector3(60.0f, 1.0f, 60.0f));
        GameObject* wall = GameObject::Create("Obstacle");
        wall->SetLayer(kObstacleLayer);
        if (c.rock) {
            wall->transform()->SetPosition(Vector3(0.9f, 0.3f, 3.0f));
            wall->AddComponent<SphereCollider>()->SetRadius(0.7f);
        } else {
            wall->transform()->SetPosition(Vector3(0.0f, 0.45f, 3.0f));
            wall->AddComponent<BoxCollider>()->SetSize(Vector3(40.0f, 0.9f, 0.3f));
        }
        VehicleMovement* v = Vehicle(Vector3(0.0f, 0.3f, 1.0f), false, true);
        v->stayOnGroundMaxAngle = 90.0f;
        v->obstacleLayerMask = LayerMask{1u << kObstacleLayer};
        v->slideDistance = 1.0f;
        v->slideProbeHalfWidth = 0.45f;
        v->slideProbeHeight = 0.1f;
        v->bumpSlowdown = 0.3f;
        int bumps = 0;
        v->Bumped.Add(DelegateKey::Tagged(&bumps, 1), [&bumps] { ++bumps; });

        const float a = c.dragDegrees * kDeg2Rad;
        Press(testing::kScreenCentre);
        MoveTo(testing::kScreenCentre + Vector2(std::cos(a), std::sin(a)) * 60.0f);
        // Drive until the obstacle is reached, then measure the next second.
        Frames(60);
        const Vector3 from = v->transform()->Position();
        Frames(60);
        const Vector3 to = v->transform()->Position();
        const float moved = Magnitude(Horizontal(to - from));
        EXPECT_GE(moved, c.minMoved);
        EXPECT_LE(moved, c.maxMoved);
        EXPECT_EQ(bumps, c.bumps);
        if (!c.rock) {
            EXPECT_LT(to.z, 3.0f);  // never through the fence
        }
        Release();
        world().DestroyImmediate(v->gameObject());
        world().DestroyImmediate(drag->gameObject());
        drag = nullptr;
        world().DestroyImmediate(wall);
        world().DestroyImmediate(ground);
    }
}

}  // namespace
}  // namespace furrow
