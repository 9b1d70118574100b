/*
 * Checks how the camera maps between world, viewport and screen, and which camera counts as the
 * main one. Viewport x and y run from 0 to 1 with y upwards, z is the distance in front of the
 * camera, and screen points are the same fractions of a 540 x 960 target. Known points are tested
 * first, then points behind the camera, and then the inverse mappings are checked against the
 * forward one. An error in WorldToViewportPoint would therefore upset several tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "render/RenderFixture.h"

namespace furrow {
namespace {

using testing::RenderTest;

// A camera rotation and a world point, with the viewport point expected for them.
struct ProjectionCase {
    const char* name;
    Vector3 cameraEuler;
    Vector3 world;
    Vector3 viewport;
};

// Camera at the origin, 60° vertical field of view, 540 x 960: at distance 10 the view is
// 2·10·tan 30° = 11.547 high and 6.495 wide.
const ProjectionCase kProjections[] = {
    {"centre", {0, 0, 0}, {0, 0, 10}, {0.5f, 0.5f, 10}},
    {"world +x is screen right", {0, 0, 0}, {1, 0, 10}, {0.5f + 0.5f / 3.2476f, 0.5f, 10}},
    {"world +y is screen up", {0, 0, 0}, {0, 1, 10}, {0.5f, 0.5f + 0.5f / 5.7735f, 10}},
    {"top right corner", {0, 0, 0}, {3.2476f, 5.7735f, 10}, {1.0f, 1.0f, 10}},
    {"turned to +x, centre", {0, 90, 0}, {10, 0, 0}, {0.5f, 0.5f, 10}},
    // Facing +x, the camera's right is world -z.
    {"turned to +x, -z is right", {0, 90, 0}, {10, 0, -1}, {0.5f + 0.5f / 3.2476f, 0.5f, 10}},
};

// For example, x = 1 at depth 10 gives 0.5 + 0.5 / 3.2476 = 0.654 of the width, which is 353 of
// 540 pixels.
TEST_F(RenderTest, WorldToViewportPointMatchesTheConventions) {
    GameObject* go = Make("cam");
    Camera* cam = go->AddComponent<Camera>();
    for (const ProjectionCase& c : kProjections) {
        SCOPED_TRACE(c.name);
        go->transform()->SetEulerAngles(c.cameraEuler);
        Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, 1e-4f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-4f);
        EXPECT_NEAR(v.z, c.viewport.z, 1e-4f);
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.viewport.x * 540.0f, 0.05f);
        EXPECT_NEAR(s.y, c.viewport.y * 960.0f, 0.05f);
    }
}

TEST_F(RenderTest, PointsBehindTheCameraHaveNoPositiveDepth) {
    GameObject* go = Make("cam", {0, 2, 0}, FromEuler(20, 30, 0));
    Camera* cam = go->AddComponent<Camera>();
    const Transform* t = go->transform();
    // At 0 the point lies in the camera's own plane, where depth is 0 and a plain division by it
    // would be infinite. The sideways and upward offsets keep x and y from being 0 / 0, and the
    // results must still be finite.
    for (float d : {0.0f, 0.5f, 5.0f, 500.0f}) {
        Vector3 v = cam->WorldToViewportPoint(t->Position() - t->Forward() * d + t->Right() * 0.3f +
                                              t->Up() * 0.1f);
        EXPECT_LE(v.z, 0.0f) << d;
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << d;
    }
}

TEST_F(RenderTest, ViewportAndWorldPointsRoundTripForBothProjections) {
    // Turned about all three axes and moved off the origin, so a swapped axis or a wrong rotation
    // order cannot cancel out.
    GameObject* go = Make("cam", {3, 8, -6}, FromEuler(35, -20, 5));
    Camera* cam = go->AddComponent<Camera>();
    for (bool ortho : {false, true}) {
        // In an orthographic view x and y do not depend on depth, so the inverse takes another
        // course and is tested with the same points.
        cam->orthographic = ortho;
        for (Vector3 v :
             {Vector3(0.5f, 0.5f, 4), Vector3(0.1f, 0.9f, 12), Vector3(1.0f, 0.0f, 0.5f)}) {
            Vector3 back = cam->WorldToViewportPoint(cam->ViewportToWorldPoint(v));
            EXPECT_NEAR(back.x, v.x, 1e-4f) << ortho;
            EXPECT_NEAR(back.y, v.y, 1e-4f) << ortho;
            EXPECT_NEAR(back.z, v.z, 1e-3f) << ortho;
        }
    }
}

TEST_F(RenderTest, ScreenPointRayStartsOnTheNearPlaneAndHitsWhatProjectsThere) {
    GameObject* go = Make("cam", {1, 5, -4}, FromEuler(40, 15, 0));
    Camera* cam = go->AddComponent<Camera>();
    const Vector3 target(2.0f, 0.5f, 3.0f);
    Vector3 screen = cam->WorldToScreenPoint(target);
    Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-4f);
    // With a unit direction this dot product is the distance along the ray to the point nearest
    // the target. That point must be the target itself.
    const float along = Dot(target - ray.origin, ray.direction);
    EXPECT_LT(Distance(ray.GetPoint(along), target), 1e-3f);
    EXPECT_NEAR(Magnitude(ray.direction), 1.0f, 1e-5f);
}

TEST_F(RenderTest, MainCameraIsTheFirstLiveOneTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* plain = Make("plain");
    plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";

    GameObject* first = Make("first");
    first->SetTag("MainCamera");
    Camera* firstCam = first->AddComponent<Camera>();
    GameObject* second = Make("second");
    second->SetTag("MainCamera");
    Camera* secondCam = second->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), firstCam);

    // Switching off the object and switching off only the component both take a camera out of the
    // choice.
    first->SetActive(false);
    EXPECT_EQ(Camera::Main(), secondCam);
    secondCam->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    // The second camera stays disabled from here on, so the first is the only candidate left.
    first->SetActive(true);
    EXPECT_EQ(Camera::Main(), firstCam);
    first->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), nullptr) << "the tag is read when asked";
}

}  // namespace
}  // namespace furrow
