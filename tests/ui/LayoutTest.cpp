/*
 * Checks how rectangles are computed from anchors, pivot, offset and size, and how the canvas
 * scales them to the screen. Elements are built from a Box holding lower anchor, upper anchor,
 * pivot, anchored position and size delta, in that order. ScreenRect answers in pixels, while
 * RectSize and WorldPosition answer in canvas units, so expected values depend on the screen size
 * in force. The reference canvas is 540 × 960 units with its origin at the bottom left.
 */
#include "UiFixture.h"

namespace furrow {
namespace {

using testing::Box;

class LayoutTest : public testing::UiTest {};

// Compares with a small tolerance because scaling and rotation leave rounding errors. A Rect is
// given by its lower left corner and its extents.
void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectangle) {
    Screen::SetSize(1080, 1920);  // two pixels per canvas unit
    struct Case {
        const char* name;
        Box box;
        Rect units;  // expected, canvas units
    };
    // The size is the anchor span plus the size delta, and the pivot point sits at the anchors
    // plus the offset. For the bar along the bottom, the width is 540 - 40 = 500, its left edge is
    // 270 - 250 = 20 and its lower edge is 12.
    const Case cases[] = {
        {"stretch with an inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
         {10, 10, 520, 940}},
        {"pinned to the top right",
         {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
         {430, 900, 100, 50}},
        {"centred and offset",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {20, -30}, {200, 100}},
         {190, 400, 200, 100}},
        {"bar along the bottom",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-40, 80}},
         {20, 12, 500, 80}},
        {"left edge, pivot on its left",
         {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {120, 60}},
         {16, 450, 120, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Element(c.name, nullptr, c.box)->GetComponent<RectTransform>();
        Rect px = c.units;
        // The scale of two applies to position and extent alike, while RectSize below stays in
        // canvas units.
        ExpectRect(rt->ScreenRect(), {px.x * 2, px.y * 2, px.width * 2, px.height * 2});
        EXPECT_NEAR(rt->RectSize().x, c.units.width, 1e-3f);
    }
}

TEST_F(LayoutTest, ChildrenFollowTheirParentsRectangleAndScale) {
    GameObject* panel =
        Element("Panel", nullptr, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
    auto* half = Element("LeftHalf", panel, {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                     ->GetComponent<RectTransform>();
    ExpectRect(half->ScreenRect(), {170, 430, 100, 100});

    // An object without a RectTransform fills its parent.
    GameObject* plain = GameObject::Create("Plain");
    plain->transform()->SetParent(panel->transform(), false);
    auto* inner = Element("Inner", plain, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                      ->GetComponent<RectTransform>();
    ExpectRect(inner->ScreenRect(), {170, 430, 200, 100});

    // The Transform's scale grows the subtree about the panel's pivot.
    panel->transform()->SetLocalScale(Vector3(2, 2, 1));
    // The pivot is the panel's centre at (270, 480). The left edge moves from 170 to 270 - 2 × 100
    // = 70 and the lower edge from 430 to 480 - 2 × 50 = 380.
    ExpectRect(half->ScreenRect(), {70, 380, 200, 200});

    // A quarter turn swaps the extents on screen.
    panel->transform()->SetLocalScale(Vector3(1));
    panel->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));
    ExpectRect(panel->GetComponent<RectTransform>()->ScreenRect(), {220, 380, 100, 200});
}

TEST_F(LayoutTest, SetSizeKeepsTheAnchors) {
    GameObject* panel = Element("Panel", nullptr, At(Vector2(270, 480), 400));
    auto* bar = Element("Bar", panel, {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 20}})
                    ->GetComponent<RectTransform>();
    // SetSize takes the wanted final size and works back to the delta. Across, the anchors already
    // span the panel's 400 units, so 300 needs a delta of -100. Upwards they coincide, so the
    // delta is the height itself.
    bar->SetSize(Vector2(300, 50));
    EXPECT_EQ(bar->sizeDelta, Vector2(-100, 50));
    EXPECT_EQ(bar->RectSize(), Vector2(300, 50));
}

TEST_F(LayoutTest, TheCanvasExpandsTheReferenceToTheScreen) {
    struct Case {
        int width, height;
        float scale;
        Vector2 units;
    };
    // The scale is the smaller of width / 540 and height / 960, so the reference area always fits
    // and the spare axis gains units. For 1080 × 2340 that is the smaller of 2 and 2.4375, and
    // 2340 / 2 gives 1170 units of height.
    const Case cases[] = {
        {540, 960, 1.0f, {540, 960}},
        {1080, 1920, 2.0f, {540, 960}},
        {1080, 2340, 2.0f, {540, 1170}},             // a tall phone gets more height
        {1536, 2048, 2048.0f / 960.0f, {720, 960}},  // a tablet gets more width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_FLOAT_EQ(canvas->ScaleFactorFor(c.width, c.height), c.scale);
        EXPECT_NEAR(canvas->SizeFor(c.width, c.height).x, c.units.x, 1e-3f);
        EXPECT_NEAR(canvas->SizeFor(c.width, c.height).y, c.units.y, 1e-3f);
    }
    // Matching the height ignores the width, so the same tall screen now scales by 2.4375 and has
    // fewer than 540 units across.
    canvas->matchMode = Canvas::MatchMode::MatchHeight;
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor(1080, 2340), 2340.0f / 960.0f);
}

TEST_F(LayoutTest,
       AnElementsWorldPositionIsItsCentreInCanvasUnitsAndTheUiCameraMapsItToTheViewport) {
    Screen::SetSize(1080, 2340);  // canvas 540 × 1170
    GameObject* bar = Element("TopBar", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    GameObject* icon = Element("Icon", bar, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {60, 60}});
    auto* rt = icon->GetComponent<RectTransform>();
    // The icon starts 20 units from the left and is 60 wide, so its centre is at 50. The bar fills
    // the top 100 of 1170 units, which puts the middle at 1120.
    const Vector3 centre(50, 1120, 0);
    EXPECT_EQ(rt->WorldPosition(), centre);
    Vector2 viewport = Canvas::ViewportOf(*rt);
    EXPECT_NEAR(viewport.x, 50.0f / 540.0f, 1e-6f);
    EXPECT_NEAR(viewport.y, 1120.0f / 1170.0f, 1e-6f);

    // After a frame the Transform agrees, through a parent that moved and scaled.
    bar->GetComponent<RectTransform>()->anchoredPosition = Vector2(0, -200);
    bar->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    // The frame is needed before reading the Transform's position, which is compared with the
    // layout's own answer below.
    Frames(1);
    // The bar's pivot drops from 1170 to 970 and distances from it halve, which gives 270 - 110 =
    // 160 and 970 - 25 = 945.
    Vector3 expected(270 + (50 - 270) * 0.5f, 970 + (1120 - 1170) * 0.5f,
                     0);  // about the moved pivot
    EXPECT_NEAR(Distance(icon->transform()->Position(), expected), 0.0f, 1e-3f);
    EXPECT_NEAR(Distance(rt->WorldPosition(), expected), 0.0f, 1e-3f);
    // The canvas's camera mapping and the direct ViewportOf calculation must agree, or world
    // positions and UI elements would not line up.
    Vector3 seen = canvas->WorldToViewportPoint(icon->transform()->Position());
    EXPECT_NEAR(seen.x, Canvas::ViewportOf(*rt).x, 1e-6f);
    EXPECT_NEAR(seen.y, Canvas::ViewportOf(*rt).y, 1e-6f);
}

}  // namespace
}  // namespace furrow
