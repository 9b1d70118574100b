/*
 * Checks effects that follow, face or hide things relative to a camera or target, along with curve
 * and screen geometry, padded bounds and random label text. Scene tests place objects at simple
 * coordinates, step frames so the components update, then compare transforms, anchors or active
 * flags. Formula tests call static functions directly and need no engine. Where randomness
 * matters, a test either replays the same seed or repeats the draw often enough to see each
 * outcome.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "effects/EffectsFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "game/effects/CameraFacer.h"
#include "game/effects/GeometricFormula.h"
#include "game/effects/ObjectCuller.h"
#include "game/effects/ObjectFollower.h"
#include "game/effects/OnScreenFollower.h"
#include "game/effects/RandomTextSetter.h"
#include "game/effects/UpFacer.h"
#include "game/effects/VelmontBounds.h"

namespace furrow::testing {
namespace {

// Compares by straight-line distance, so eps bounds the error of the whole vector and not of each
// axis.
bool Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    return Distance(a, b) <= eps;
}

TEST_F(EffectsTest, CullerShowsTheTargetUpToTheThresholdInclusive) {
    GameObject* tree = Make("Tree", {0, 0, 10});
    // The culler sits on its own object, so it keeps running while the tree is inactive and can
    // show it again.
    auto* culler = Make("Culler")->AddComponent<ObjectCuller>();
    culler->targetObject = tree;
    culler->threshold = 10.0f;
    Steps(1);
    EXPECT_TRUE(tree->ActiveSelf()) << "exactly at the threshold";
    tree->transform()->SetPosition({0, 0, 10.01f});
    Steps(1);
    EXPECT_FALSE(tree->ActiveSelf());
    // Moving the camera to z = 5 cuts the distance to 5.01 without touching the tree, so the
    // culler must measure from the camera's current position.
    camera->transform()->SetPosition({0, 0, 5});
    Steps(1);
    EXPECT_TRUE(tree->ActiveSelf());
}

TEST_F(EffectsTest, CullerOnARendererKeepsTheObjectAndItsColliderLive) {
    Material m;
    MeshRenderer* rock = Box("Rock", {0, 0, 30}, &m);
    rock->gameObject()->AddComponent<SphereCollider>();
    auto* culler = Make("Culler")->AddComponent<ObjectCuller>();
    culler->targetRenderer = rock;
    culler->SetThreshold(20.0f);
    Steps(1);
    EXPECT_FALSE(rock->Enabled());
    // With a renderer as the target, just the renderer is switched off. The object stays active,
    // unlike the tree in the test above.
    EXPECT_TRUE(rock->gameObject()->ActiveSelf());
    EXPECT_FALSE(culler->IsShown());
    rock->transform()->SetPosition({0, 0, 15});
    Steps(1);
    EXPECT_TRUE(rock->Enabled());
}

TEST(GeometricFormulaTest, BezierPointsClampTAndPassThroughTheEnds) {
    const Vector3 a{0, 0, 0}, b{1, 2, 0}, c{2, 0, 0}, d{3, 2, 0};
    // At t = 0.5 the weights are 1/4, 1/2 and 1/4: x is 0.5 + 0.5 = 1 and y is 1.
    EXPECT_EQ(GeometricFormula::BezierFromula(a, b, c, 0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(GeometricFormula::BezierFromula(a, b, c, -1.0f), a);
    // Without the clamp, t = 2 would run past the end to (4, -8, 0).
    EXPECT_EQ(GeometricFormula::BezierFromula(a, b, c, 2.0f), c);
    EXPECT_EQ(GeometricFormula::BezierFromula(a, b, c, d, 1.0f), d);
    // The cubic weights at 0.5 are 1, 3, 3 and 1 over 8: x = (3 + 6 + 3) / 8 = 1.5 and y = (6 + 2)
    // / 8 = 1.
    EXPECT_TRUE(Near(GeometricFormula::BezierFromula(a, b, c, d, 0.5f), Vector3(1.5f, 1.0f, 0)));
}

TEST_F(EffectsTest, HandlesOnTwoPointsRunAlongTheLineAtTheHandleShare) {
    auto* f = Make("F")->AddComponent<GeometricFormula>();
    const auto records = f->BezierList_MakeHandler({{0, 0, 0}, {10, 0, 0}});
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].points[0], Vector3(0.0f)) << "no back handle on the first point";
    // The handle share is 0.3 here: on a side of length 10 the handles sit 3 in from each end, at
    // x = 3 and x = 7.
    EXPECT_TRUE(Near(records[0].points[2], {3, 0, 0}));
    EXPECT_TRUE(Near(records[1].points[0], {7, 0, 0}));
    // This point lies at (10, 0, 0), so zero means an unset handle and not a handle lying on its
    // point.
    EXPECT_EQ(records[1].points[2], Vector3(0.0f)) << "no forward handle on the last point";
    // A corner: the middle handles lie along the mean direction, each scaled by its own side.
    const auto corner = f->BezierList_MakeHandler({{0, 0, 0}, {10, 0, 0}, {10, 0, 20}});
    // The sides run along +x and +z, so their mean direction is the diagonal. The side lengths 10
    // and 20 times 0.3 give the handle lengths 3 and 6.
    const Vector3 t = Normalized(Vector3(1, 0, 1));
    EXPECT_TRUE(Near(corner[1].points[0], Vector3(10, 0, 0) - 3.0f * t));
    EXPECT_TRUE(Near(corner[1].points[2], Vector3(10, 0, 0) + 6.0f * t));
    // A single point has no side to take a direction from, so the result is empty.
    EXPECT_TRUE(f->BezierList_MakeHandler({{1, 1, 1}}).empty());
}

TEST(GeometricFormulaTest, ScreenToAnchorScalesEachAxisByItsOwnRatio) {
    struct Case {
        Vector2 rect, screen;
        Vector3 in, out;
    };
    // Each expected value is in * rect / screen - rect / 2, with z passed through. In the second
    // case x is 500 * 2 - 500 = 500 and y is 1000 * 1 - 500 = 500; swapped ratios would give 0 and
    // 1500.
    const std::vector<Case> cases = {
        // Same aspect: both ratios 2.
        {{1080, 1920}, {540, 960}, {270, 480, 3}, {0, 0, 3}},
        // A rect wider than the screen's aspect: x and y must not swap ratios.
        {{1000, 1000}, {500, 1000}, {500, 1000, 0}, {500, 500, 0}},
        {{1000, 1000}, {500, 1000}, {0, 0, 0}, {-500, -500, 0}},
        {{800, 400}, {400, 400}, {100, 300, 0}, {-200, 100, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometricFormula::ScreenToViewPort_anchorPosition(c.rect, c.screen, c.in), c.out)
            << c.rect.x << "x" << c.rect.y << " on " << c.screen.x << "x" << c.screen.y;
}

TEST_F(EffectsTest, FollowerEasesToTheOffsetInTheTargetsOwnAxes) {
    GameObject* prefabObject = world().PrototypeScene().CreateObject("Follower");
    auto* prefab = prefabObject->AddComponent<ObjectFollower>();
    // The settings go on the prototype before Create, so the follower it returns starts out with
    // them.
    prefab->smoothTime = 0.1f;
    prefab->properties.positionSpace = FollowSpace::self;
    prefab->properties.positionOffset = {0, 0, 2};
    prefab->properties.rotationSpace = FollowSpace::self;
    GameObject* target = Make("Target", {5, 0, 0});
    // A yaw of 90 degrees turns the target's forward to +x, so the offset of 2 along its own z
    // leads from (5, 0, 0) to (7, 0, 0).
    target->transform()->SetEulerAngles({0, 90, 0});
    ObjectFollower* follower = ObjectFollower::Create(prefab, target->transform());
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->Target(), target->transform());
    // 128 frames are 2 s, twenty times the smooth time, which leaves the easing practically
    // settled.
    Steps(128);
    EXPECT_TRUE(Near(follower->transform()->Position(), {7, 0, 0}, 1e-2f))
        << "forward of the target is +x";
    EXPECT_LT(QuatAngle(follower->transform()->Rotation(), target->transform()->Rotation()), 0.5f);
}

TEST_F(EffectsTest, OnScreenFollowerPinsBothAnchorsToTheTargetsViewportPoint) {
    GameObject* target = Make("Target", {2, 1, 10});
    GameObject* marker = Make("Marker");
    auto* rect = marker->AddComponent<RectTransform>();
    auto* follower = marker->AddComponent<OnScreenFollower>();
    follower->SetTarget(target->transform());
    follower->worldOffset = {0, 1, 0};
    Steps(1);
    // The target at (2, 1, 10) plus the world offset (0, 1, 0) gives the point projected here.
    const Vector3 v = camera->WorldToViewportPoint({2, 2, 10});
    EXPECT_GT(v.x, 0.5f) << "right of the middle";
    EXPECT_EQ(rect->anchorMin, Vector2(v.x, v.y));
    // Equal minimum and maximum anchors make a single point, so the marker is placed there and not
    // stretched with its parent.
    EXPECT_EQ(rect->anchorMax, Vector2(v.x, v.y));
}

TEST_F(EffectsTest, FacersTakeTheCameraForwardAndTheSpaceUp) {
    camera->transform()->SetEulerAngles({52, 0, 0});
    auto* sign = Make("Sign", {3, 0, 8})->AddComponent<CameraFacer>();
    GameObject* tilted = Make("Tilted");
    tilted->transform()->SetEulerAngles({0, 0, 30});
    auto* upright = Make("Up")->AddComponent<UpFacer>();
    GameObject* leanObject = Make("Lean");
    // The object stays inactive until space is set, so the facer is first enabled with its
    // reference in place.
    leanObject->SetActive(false);
    auto* leaning = leanObject->AddComponent<UpFacer>();
    leaning->space = tilted->transform();
    leanObject->SetActive(true);
    Steps(1);
    // The sign stands off the camera's axis, so turning towards the camera's position would give
    // another direction than copying its forward.
    EXPECT_TRUE(Near(sign->transform()->Forward(), camera->transform()->Forward()));
    EXPECT_TRUE(Near(upright->transform()->Up(), {0, 1, 0}));
    EXPECT_TRUE(Near(leaning->transform()->Up(), tilted->transform()->Up()));
}

TEST_F(EffectsTest, BoundsTestPaddingAndDrawFreePoints) {
    auto* box = Make("Box")->AddComponent<Velmont::Bounds>();
    box->minPos = Make("Min", {-10, 0, -10})->transform();
    box->maxPos = Make("Max", {10, 4, 10})->transform();
    // Padding of 1 shrinks the x range to -9..9 with the edge included: 9 passes and 9.5 fails.
    EXPECT_TRUE(box->IsWithinBounds2D({9, 100, 0}, 1.0f)) << "2D ignores height";
    EXPECT_FALSE(box->IsWithinBounds2D({9.5f, 0, 0}, 1.0f));
    // In 3D the padded height range is 1..3, so 3.5 is outside and 2 is inside.
    EXPECT_FALSE(box->IsWithinBounds({0, 3.5f, 0}, 1.0f));
    EXPECT_TRUE(box->IsWithinBounds({0, 2, 0}, 1.0f));
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(box->IsWithinBounds(box->GetRandomPos(), 0.0f));

    // A box covered by one big obstacle: every draw touches it, the 50th is returned.
    GameObject* blob = Make("Blob");
    // The farthest corner of the box is about 14.7 from the origin, so a radius of 50 covers it
    // entirely and no draw can be free.
    blob->AddComponent<SphereCollider>()->SetRadius(50.0f);
    Steps(1);
    Random::InitState(99);
    const Vector3 got = box->GetRandomPos();
    // The same seed replays the same numbers, so the loop can repeat the draws that GetRandomPos
    // made.
    Random::InitState(99);
    Vector3 last{0.0f};
    for (int i = 0; i < Velmont::Bounds::kMaxDraws; ++i) {
        // Declarators in one declaration are evaluated left to right, so the draws come in the
        // order x, y, z. That order has to match GetRandomPos, or the replay compares different
        // points.
        const float x = Random::Range(-10.0f, 10.0f), y = Random::Range(0.0f, 4.0f),
                    z = Random::Range(-10.0f, 10.0f);
        last = {x, y, z};
    }
    EXPECT_EQ(got, last);
}

TEST_F(EffectsTest, RandomTextPicksOneOfItsStringsOnEachEnable) {
    GameObject* go = Make("Label");
    // Built inactive, so the text component and the strings exist before the first enable picks
    // one.
    go->SetActive(false);
    go->AddComponent<Text>();
    auto* setter = go->AddComponent<RandomTextSetter>();
    setter->strings = {"Nice!", "Great!", "Wow!"};
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
        go->SetActive(true);
        const std::string shown = go->GetComponent<Text>()->GetText();
        EXPECT_TRUE(shown == "Nice!" || shown == "Great!" || shown == "Wow!") << shown;
        if (std::find(seen.begin(), seen.end(), shown) == seen.end()) seen.push_back(shown);
        go->SetActive(false);
    }
    // With even odds, 30 picks miss one of three strings about once in 60,000 runs, and the
    // fixture's fixed seed keeps the outcome the same each time.
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace furrow::testing
