/*
 * Renders small scenes offscreen and compares chosen pixels with colours worked out by hand. The
 * helpers put a camera, a light and shapes into the fixture's live scene. Render() then fills the
 * shared pixel buffer that Pixel() and PixelAt() read, so a change to the scene shows up only
 * after another Render(). PixelAt() finds a world point on the picture through the camera, which
 * relies on the screen and the picture having the same size. The last tests go past the buffer to
 * the PNG file and to a real window. Where no offscreen GL context can be made, the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Window.h"
#include "render/RenderFixture.h"

namespace furrow {
namespace {

// Channels are bytes 0..255 widened to int, so comparisons and differences cannot wrap; alpha is
// dropped.
struct Rgb {
    int r, g, b;
};

class OffscreenRenderTest : public testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string error;
        // GTEST_SKIP returns from SetUp at once and keeps the test body from running, so no test
        // renders without a context.
        if (!OffscreenContext::Create(error)) GTEST_SKIP() << "no offscreen GL context: " << error;
        // Projections in the test then match the picture's.
        Screen::SetSize(width, height);
    }

    // Rows are stored top first with four bytes per pixel: at width 96, Pixel(2, 1) starts at byte
    // (96 + 2) * 4 = 392. Nothing checks the range, so x must stay below width and yFromTop below
    // height.
    Rgb Pixel(int x, int yFromTop) const {
        size_t i =
            (static_cast<size_t>(yFromTop) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
            4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Viewport y grows upward while rows grow downward, hence the flip: the viewport centre (0.5,
    // 0.5) becomes Pixel(48, 80). The point must project inside the view. A viewport y of 0 would
    // already give row 160, one past the last.
    Rgb PixelAt(const Camera& cam, const Vector3& world) const {
        Vector3 v = cam.WorldToViewportPoint(world);
        return Pixel(static_cast<int>(v.x * width), static_cast<int>((1.0f - v.y) * height));
    }
    // A failed ASSERT leaves only this helper, not the calling test, so checks after a failed
    // render may read old or missing pixels.
    void Render(int samples = kScreenshotSamples) {
        std::string error;
        ASSERT_TRUE(RenderToPixels(width, height, pixels, error, samples)) << error;
        ASSERT_EQ(pixels.size(), static_cast<size_t>(width * height * 4));
    }
    // The wanted colour is in 0..1 and is scaled to bytes here; the tolerance is in byte steps and
    // absorbs rounding. Alpha is not compared.
    static void ExpectColor(Rgb got, Color want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r * 255.0f, tolerance);
        EXPECT_NEAR(got.g, want.g * 255.0f, tolerance);
        EXPECT_NEAR(got.b, want.b * 255.0f, tolerance);
    }

    Camera* MakeCamera(const Vector3& position, const Quaternion& rotation) {
        GameObject* go = Make("cam", position, rotation);
        go->SetTag("MainCamera");
        Camera* cam = go->AddComponent<Camera>();
        cam->backgroundColor = kSky;
        return cam;
    }
    // Ambient 0.2 and intensity 0.8 add up to 1, so a test can predict a lit colour as base * (0.2
    // + 0.8 * cosine of the light's angle to the surface).
    Light* MakeLight(const Vector3& direction) {
        Light* l =
            Make("sun", Vector3(0.0f), LookRotation(direction, {0, 0, 1}))->AddComponent<Light>();
        l->color = Color::White();
        l->ambientColor = {0.2f, 0.2f, 0.2f, 1.0f};
        l->intensity = 0.8f;
        return l;
    }
    // An empty {} for the shape takes the defaults, which the tests treat as a box of side 1:
    // placed at z 5, its near face lies at z 4.5.
    MeshRenderer* MakeShape(PrimitiveShape shape, const Vector3& position, Material* m) {
        GameObject* go = Make("shape", position);
        go->AddComponent<MeshFilter>()->shape = shape;
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(m);
        return r;
    }

    static constexpr Color kSky{0.6f, 0.8f, 0.95f, 1.0f};
    // These sizes feed both Screen::SetSize and the render call; changing them for only one of the
    // two would put PixelAt() off its target.
    int width = 96, height = 160;
    std::vector<uint8_t> pixels;
};

// The face towards the camera is lit head-on: ambient 0.2 + 0.8 of the light gives the
// material's colour exactly.
TEST_F(OffscreenRenderTest, BoxInFrontOfTheCameraOverTheSky) {
    Camera* cam = MakeCamera({0, 0, 0}, QuatIdentity());
    MakeLight({0, 0, 1});
    Material m;
    m.color = {0.8f, 0.3f, 0.2f, 1.0f};
    MakeShape({}, {0, 0, 5}, &m);
    Render();
    ExpectColor(Pixel(width / 2, height / 2), m.color);
    ExpectColor(Pixel(0, 0), kSky);
    ExpectColor(Pixel(width - 1, height - 1), kSky);
    // Off to the right in the world is off to the right on the picture.
    MakeShape({}, {1.2f, 0, 5}, &m);
    Render();
    // The point is the middle of the second box's near face, half a unit in front of its centre at
    // z 5.
    ExpectColor(PixelAt(*cam, {1.2f, 0, 4.5f}), m.color);
    // Column 12 of 96 lies on the left. Sky there rules out a mirrored picture, which would show
    // the new box on this side.
    ExpectColor(Pixel(width / 8, height / 2), kSky);
}

// A tilted box's edges over the sky: multisampled, the pixels they cross blend the two
// colours; without samples every pixel is one or the other.
TEST_F(OffscreenRenderTest, PicturesAreMultisampledSoEdgesAreSmooth) {
    MakeCamera({0, 0, 0}, QuatIdentity());
    MakeLight({0, 0, 1});
    Material m;
    m.color = {0.1f, 0.1f, 0.1f, 1.0f};
    // The tilt makes the edges cut across pixels; upright edges could run along pixel borders and
    // leave nothing to blend.
    MakeShape({}, {0, 0, 5}, &m)->transform()->SetRotation(AngleAxis(30.0f, {0, 0, 1}));
    auto blended = [&] {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // The box's red is about 25 and the sky's 153, so only values between 37.5 and 141
                // count as blended. The margin of 12 keeps small rounding differences out.
                const int r = Pixel(x, y).r;
                if (r > 0.1f * 255 + 12 && r < kSky.r * 255 - 12) ++n;
            }
        return n;
    };
    Render(0);
    EXPECT_EQ(blended(), 0);
    Render();
    EXPECT_GT(blended(), 40);
}

TEST_F(OffscreenRenderTest, DirectionalLightCastsAShadowOnTheGround) {
    // The camera looks straight down, so z has to serve as its up direction; y would be parallel
    // to the view.
    Camera* cam = MakeCamera({0, 12, 0}, LookRotation({0, -1, 0}, {0, 0, 1}));
    Light* sun = MakeLight(Normalized(Vector3(0.5f, -1.0f, 0.0f)));
    // At full strength the shadow removes the direct light completely, leaving only ambient: 0.9 *
    // 0.2 = 0.18, about 46 of 255.
    sun->shadowStrength = 1.0f;
    Material ground, block;
    ground.color = {0.9f, 0.9f, 0.9f, 1.0f};
    block.color = {0.2f, 0.4f, 0.9f, 1.0f};
    PrimitiveShape plane;
    plane.type = PrimitiveType::Plane;
    plane.size = {30, 1, 30};
    MakeShape(plane, {0, 0, 0}, &ground);
    // From y 12, the box's top edge at x 0.5 and y 2.5 hides the ground only out to about x 0.63,
    // so the shaded point at 1.2 is visible beside the box.
    MakeShape({}, {0, 2, 0}, &block);
    // The box spans y 1.5..2.5; light falling 1 down per 0.5 across puts its shadow on x
    // 0.25..1.75.
    const Vector3 shaded(1.2f, 0.0f, 0.0f), open(-3.0f, 0.0f, 0.0f);
    // Cosine between the light and the ground's normal, about 0.894. Open ground therefore shows
    // 0.9 * (0.2 + 0.8 * 0.894), about 0.824 or 210 of 255.
    const float ndl = 1.0f / std::sqrt(1.25f);
    Render();
    Rgb inShadow = PixelAt(*cam, shaded), inLight = PixelAt(*cam, open);
    ExpectColor(
        inLight,
        {0.9f * (0.2f + 0.8f * ndl), 0.9f * (0.2f + 0.8f * ndl), 0.9f * (0.2f + 0.8f * ndl)}, 4);
    ExpectColor(inShadow, {0.9f * 0.2f, 0.9f * 0.2f, 0.9f * 0.2f}, 6);

    // With shadows off the same point must match open ground, which proves that the darkness above
    // came from the shadow and not from the place.
    sun->shadows = false;
    Render();
    ExpectColor(
        PixelAt(*cam, shaded),
        {0.9f * (0.2f + 0.8f * ndl), 0.9f * (0.2f + 0.8f * ndl), 0.9f * (0.2f + 0.8f * ndl)}, 4);
}

TEST_F(OffscreenRenderTest, LinesSpritesAndTextDrawWhereTheyStand) {
    // No light is made in this test, so the plain colours expected below also show that lines,
    // sprites and text do not depend on one.
    Camera* cam = MakeCamera({0, 0, 0}, QuatIdentity());
    auto* line = Make("line")->AddComponent<LineRenderer>();
    line->positions = {{-2, -1, 8}, {2, -1, 8}};
    line->SetWidth(0.4f);
    line->SetColor({1, 0, 0, 1});
    auto* sprite = Make("sprite", {0, 1.5f, 8})->AddComponent<SpriteRenderer>();
    sprite->color = {0, 1, 0, 1};
    auto* text = Make("text", {0, -3, 8})->AddComponent<TextMesh>();
    text->text = "WWW";
    text->color = Color::Black();
    Render();
    ExpectColor(PixelAt(*cam, {0, -1, 8}), {1, 0, 0});
    ExpectColor(PixelAt(*cam, {0, 1.5f, 8}), {0, 1, 0});
    const Bounds b = text->WorldBounds();
    Vector3 lo = cam->WorldToViewportPoint(b.Min()), hi = cam->WorldToViewportPoint(b.Max());
    int dark = 0, total = 0;
    // The bounds' top (hi.y) gives the first row because rows count downward. The inner loop's
    // step counts each visited pixel in total.
    for (int y = static_cast<int>((1 - hi.y) * height); y < static_cast<int>((1 - lo.y) * height);
         ++y)
        for (int x = static_cast<int>(lo.x * width); x < static_cast<int>(hi.x * width);
             ++x, ++total)
            dark += Pixel(x, y).r < 60;
    EXPECT_GT(total, 0);
    // Black glyphs fall below 60 while the sky's red is 153. A tenth is enough, since the strokes
    // leave gaps inside the bounds.
    EXPECT_GT(dark, total / 10) << "glyphs fill part of the text's bounds";
}

// Emits one green square of side 10 with a corner at the list's origin, whatever size it is told.
class CornerQuad : public DrawList2DSource {
public:
    void BuildDrawList(DrawList2D& list, int, int) override {
        const Color c{0.0f, 1.0f, 0.0f, 1.0f};
        list.AddQuad({{0, 0}, {0, 0}, c}, {{10, 0}, {0, 0}, c}, {{10, 10}, {0, 0}, c},
                     {{0, 10}, {0, 0}, c});
    }
};

TEST_F(OffscreenRenderTest, TheDrawListGoesOverTheWorldFromTheBottomLeft) {
    MakeCamera({0, 0, 0}, QuatIdentity());
    Renderer headless;
    CornerQuad ui;
    headless.SetDrawListSource(&ui);
    // RenderToPixels is not handed the renderer, so this also checks that the draw list source set
    // on it is picked up.
    Render();
    // Two columns in and three rows up from the bottom lies within the square. The same column
    // near the top stays sky, which pins the origin to the bottom.
    ExpectColor(Pixel(2, height - 3), {0, 1, 0});
    ExpectColor(Pixel(2, 2), kSky);
    ExpectColor(Pixel(width - 3, height - 3), kSky);
}

TEST_F(OffscreenRenderTest, ScreenshotWritesAPngOfTheAskedSize) {
    MakeCamera({0, 0, 0}, QuatIdentity());
    const std::string path = ::testing::TempDir() + "/furrow_shot.png";
    std::string error;
    ASSERT_TRUE(RenderScreenshot(path, 40, 30, error)) << error;
    std::ifstream in(path, std::ios::binary);
    // A PNG stores width and height as big-endian 32-bit numbers at bytes 16 and 20, so the first
    // 24 bytes are enough.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in) << "file too short";
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 40);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 30);
    EXPECT_EQ(Screen::Width(), width) << "the screen size comes back after the shot";

    // An unwritable path must fail and be named in the error. The zero width below must fail even
    // though its path is the one written before.
    EXPECT_FALSE(RenderScreenshot("/nonexistent-dir/x.png", 40, 30, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
    EXPECT_FALSE(RenderScreenshot(path, 0, 30, error));
}

// With a display (e.g. under xvfb-run) the window renders a frame; without one, creating it
// fails with a reason instead of crashing.
TEST_F(OffscreenRenderTest, WindowOpensWithADisplayAndExplainsWhenThereIsNone) {
    std::string error;
    auto window = Window::Create({}, error);
    // The environment decides which outcome is right: with neither variable set, a null window and
    // a reason are the pass.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        EXPECT_EQ(window, nullptr);
        EXPECT_NE(error.find("cannot open a window"), std::string::npos) << error;
        return;
    }
    ASSERT_NE(window, nullptr) << error;
    EXPECT_GT(window->DrawableWidth(), 0);
    // Multisampled where the display offers it, else plain: never a failure to open.
    EXPECT_TRUE(window->Samples() == 0 || window->Samples() >= 2) << window->Samples();
    MakeCamera({0, 0, 0}, QuatIdentity());
    auto renderer = Renderer::Install(*engine, window.get());
    Frames(2);
    window->Present();
    // The renderer is held by this test body and goes away with it, while the engine belongs to
    // the fixture, so it is unregistered first.
    engine->RemoveSystem(renderer.get());
    // A shot from a windowed run reuses the window's context.
    ASSERT_TRUE(RenderToPixels(width, height, pixels, error)) << error;
    ExpectColor(Pixel(0, 0), kSky);
}

}  // namespace
}  // namespace furrow
