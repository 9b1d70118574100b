/*
 * Checks what UI images emit when their canvas is drawn, by inspecting the returned 2D draw list
 * instead of rendered pixels. Tests place an image, set its fields, call Draw and then measure
 * triangle area, probe single points or compare vertex positions, UVs and colours. Positions are
 * in canvas units with y pointing up, and the canvas comes from the fixture. A new draw list is
 * needed after each change, since a list holds the result of one draw.
 */
#include <algorithm>
#include <set>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"

namespace furrow {
namespace {

class ImageDrawTest : public testing::UiTest {
protected:
    // A 200 × 200 image over (170, 380) - (370, 580).
    Image* MakeImage(GameObject* parent = nullptr, Color color = Color::White()) {
        Image* image = Element("Image", parent, At(Vector2(270, 480), 200))->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

TEST_F(ImageDrawTest, AFilledImageCoversItsFractionOfTheRectangle) {
    using M = Image::FillMethod;
    // The area proves how much is filled, and the two probe points prove which part. A fill of the
    // right size on the wrong side passes the first check and fails the second.
    struct Case {
        const char* name;
        M method;
        int origin;
        bool clockwise;
        float amount;
        float share;  // of the full area
        Vector2 inside, outside;
    };
    // Origin 0 is the left for horizontal fills and the bottom for vertical and radial ones, and
    // radial origin 2 is the top. Radial probes are chosen by angle around the centre (270, 480).
    // For the eighth, which sweeps 45 degrees clockwise from the bottom, (240, 400) lies about 21
    // degrees round and is covered, while (200, 450) lies about 67 degrees round and is not.
    const Case cases[] = {
        {"nothing at zero", M::Horizontal, 0, true, 0.0f, 0.0f, {}, {270, 480}},
        {"left half", M::Horizontal, 0, true, 0.5f, 0.5f, {200, 480}, {340, 480}},
        {"right half", M::Horizontal, 1, true, 0.5f, 0.5f, {340, 480}, {200, 480}},
        {"bottom quarter", M::Vertical, 0, true, 0.25f, 0.25f, {270, 400}, {270, 500}},
        {"radial quarter from the bottom, clockwise",
         M::Radial360,
         0,
         true,
         0.25f,
         0.25f,
         {200, 420},
         {340, 420}},
        {"radial eighth", M::Radial360, 0, true, 0.125f, 0.125f, {240, 400}, {200, 450}},
        {"radial half", M::Radial360, 0, true, 0.5f, 0.5f, {200, 540}, {340, 480}},
        {"radial five eighths", M::Radial360, 0, true, 0.625f, 0.625f, {250, 570}, {340, 420}},
        {"radial quarter from the top, anticlockwise",
         M::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {200, 540},
         {340, 540}},
        {"radial full", M::Radial360, 0, true, 1.0f, 1.0f, {369, 381}, {371, 480}},
    };
    // One image serves all cases, so each case sets every fill field and inherits nothing from the
    // one before.
    Image* image = MakeImage();
    image->filled = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->SetFillAmount(c.amount);
        DrawList2D list = Draw();
        // The full image is 200 × 200 = 40000 square units, so the radial eighth must cover 5000.
        EXPECT_NEAR(testing::TriangleArea(list), c.share * 40000.0f, 1.0f);
        // The zero case has no inside point, and its default one must not be probed.
        if (c.share > 0) {
            EXPECT_TRUE(testing::Covers(list, c.inside));
        }
        EXPECT_FALSE(testing::Covers(list, c.outside));
        // An empty fill has to emit no vertices at all; triangles of zero area would pass the area
        // check but fail here.
        if (c.amount == 0) {
            EXPECT_TRUE(list.vertices.empty());
        }
    }
}

TEST_F(ImageDrawTest, AFillShowsTheMatchingPartOfTheSprite) {
    Image* image = MakeImage();
    const Sprite circle = SpriteLibrary::Instance().Get("circle");
    image->sprite = circle;
    image->filled = true;
    image->SetFillAmount(0.5f);
    DrawList2D list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, circle.texture);
    // Starting from the far ends of the 0 to 1 UV range lets the first vertex replace both bounds.
    float lo = 1, hi = 0;
    for (const Vertex2D& v : list.vertices) {
        lo = std::min(lo, v.uv.x);
        hi = std::max(hi, v.uv.x);
    }
    // The cut is measured between the sprite's own UV bounds, not from 0 to 1, because a sprite
    // may occupy just part of its texture. Half a fill must end at the midpoint of those bounds,
    // or the picture would be squeezed instead of cut.
    EXPECT_FLOAT_EQ(lo, circle.uvMin.x);
    EXPECT_FLOAT_EQ(hi, (circle.uvMin.x + circle.uvMax.x) * 0.5f);
}

TEST_F(ImageDrawTest, ABorderedSpriteStretchesItsMiddleAndShrinksItsCornersEvenly) {
    Image* image = Element("Bar", nullptr, At(Vector2(270, 480), 0))->AddComponent<Image>();
    // At gives a square, so the real width and height are set here. The bar then spans x 120 to
    // 420 and y 460 to 500.
    image->GetComponent<RectTransform>()->sizeDelta = Vector2(300, 40);
    image->sprite = SpriteLibrary::Instance().Get("panel");  // 28 px corners
    DrawList2D list = Draw();
    // Sets drop repeated coordinates and leave just the grid lines of the sliced sprite.
    std::set<float> xs, ys;
    for (const Vertex2D& v : list.vertices) {
        xs.insert(v.position.x);
        ys.insert(v.position.y);
    }
    // 40 units tall cannot hold two 28-unit corners: both axes shrink to 20.
    EXPECT_EQ(xs, (std::set<float>{120, 140, 400, 420}));
    // Two 20-unit corners use up the whole height, so both inner lines fall on 480 and three rows
    // of coordinates remain instead of four.
    EXPECT_EQ(ys, (std::set<float>{460, 480, 500}));
    // The pieces must tile the bar without gaps or overlaps, even though the middle row has no
    // height.
    EXPECT_NEAR(testing::TriangleArea(list), 300.0f * 40.0f, 0.5f);
}

TEST_F(ImageDrawTest, PreserveAspectFitsTheSpriteCentred) {
    Image* image = Element("Icon", nullptr, At(Vector2(270, 480), 0))->AddComponent<Image>();
    image->GetComponent<RectTransform>()->sizeDelta = Vector2(200, 100);
    image->sprite = SpriteLibrary::Instance().Get("carrot");
    image->preserveAspect = true;
    DrawList2D list = Draw();
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : list.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The rectangle spans x 170 to 370, but the sprite is drawn as wide as the 100 units of height
    // allow, leaving 50 units free on each side.
    EXPECT_EQ(lo, Vector2(220, 430));
    EXPECT_EQ(hi, Vector2(320, 530));
}

TEST_F(ImageDrawTest, HierarchyOrderGroupOpacityAndActivityDecideWhatIsDrawn) {
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    Image* back = MakeImage(nullptr, red);
    Image* child = MakeImage(back->gameObject(), green);
    Image* front = MakeImage(nullptr, blue);
    DrawList2D list = Draw();
    // Each plain image is two triangles of three vertices, so the images start at vertices 0, 6
    // and 12. A parent comes before its child, and the child before the parent's next sibling,
    // which puts later images on top.
    ASSERT_EQ(list.vertices.size(), 18u);
    EXPECT_EQ(list.vertices[0].color, red);
    EXPECT_EQ(list.vertices[6].color, green);
    EXPECT_EQ(list.vertices[12].color, blue);

    // Nested groups multiply their opacity into the vertex colours.
    back->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    child->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    list = Draw();
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
    // The child gets its own 0.5 times its parent's 0.5. The front image is outside both groups
    // and stays opaque.
    EXPECT_FLOAT_EQ(list.vertices[6].color.a, 0.25f);
    EXPECT_FLOAT_EQ(list.vertices[12].color.a, 1.0f);

    // Deactivating the back object also hides its child, while the front image is hidden by
    // disabling just its component.
    back->gameObject()->SetActive(false);
    front->SetEnabled(false);
    EXPECT_TRUE(Draw().vertices.empty());
    back->gameObject()->SetActive(true);
    // The back image and its child are active again by now, so the empty list can come only from
    // the disabled canvas.
    canvas->SetEnabled(false);
    EXPECT_TRUE(Draw().vertices.empty());
}

}  // namespace
}  // namespace furrow
