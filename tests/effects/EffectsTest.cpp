/*
 * Checks the effects that change how things look: glow sweeps, recoloured materials and particles,
 * scrolling textures, random transforms and splashes. Most tests build an object, set public
 * fields, step whole frames and compare the result with a value worked out from speed times time.
 * Several also check what must stay untouched, such as a base material or a two-colour setting.
 * Random ranges with equal ends pin a draw to one value where an exact result is needed. The
 * splash tests add their own fixture with a prototype and a manager.
 */
#include <memory>
#include <vector>

#include "effects/EffectsFixture.h"
#include "engine/base/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/GlowLine.h"
#include "game/effects/MaterialProvider.h"
#include "game/effects/MaterialTiling.h"
#include "game/effects/ParticleSystemColorSetter.h"
#include "game/effects/RendererColorSetter.h"
#include "game/effects/SplashManager.h"
#include "game/effects/TextureMover.h"
#include "game/effects/TransformRandomizer.h"

namespace furrow::testing {
namespace {

// The alpha of 0.2 differs from the 0.5 and 1 used by the materials below, so a result shows whose
// alpha was kept.
constexpr Color kRed{1.0f, 0.0f, 0.0f, 0.2f};

TEST_F(EffectsTest, GlowSweepRunsItsDurationOverTheMeshOnScreenAndThenGoesDark) {
    Material base;
    MeshRenderer* pad = Box("Pad", {0, 0, 10}, &base);
    auto* glow = pad->gameObject()->AddComponent<GlowLine>();
    glow->Duration = 0.5f;
    Material* mat = glow->Glowmat();
    ASSERT_NE(mat, nullptr);
    ASSERT_EQ(pad->extraMaterials.size(), 1u) << "appended while enabled";
    EXPECT_EQ(pad->sharedMaterials.size(), 1u) << "the pad's own materials stay";
    // A zero rectangle is the dark state: it holds before the first Glow and must come back after
    // each sweep.
    EXPECT_EQ(mat->GetVector("_ScreenBound"), Vector4(0.0f));

    glow->Glow();
    const Vector4 bound = mat->GetVector("_ScreenBound");
    // A unit box 10 ahead sits around the middle of the view.
    EXPECT_LT(bound.x, 0.5f);
    // The checks fix the component order: x and z are the low edges, y and w the high ones, in
    // viewport units where 0.5 is the middle.
    EXPECT_GT(bound.y, 0.5f);
    EXPECT_LT(bound.z, 0.5f);
    EXPECT_GT(bound.w, 0.5f);
    // In an _ST vector x and y hold the tiling and z and w the offset, so z is the band's
    // horizontal offset.
    const float startX = mat->GetVector("_GlowTex_ST").z;
    // 15 frames are about 0.23 s, inside the 0.5 s sweep. The 20 further down bring the total to
    // 35 frames, about 0.55 s, just past its end.
    Steps(15);
    EXPECT_TRUE(glow->IsGlowing());
    EXPECT_LT(mat->GetVector("_GlowTex_ST").z, startX)
        << "the band moves from (1, -1) towards (-1, 1)";
    Steps(20);
    EXPECT_FALSE(glow->IsGlowing());
    EXPECT_EQ(mat->GetVector("_ScreenBound"), Vector4(0.0f)) << "reset when done";

    // With a zero duration Glow must finish within the call itself, since no frame is stepped
    // before the checks.
    glow->Duration = 0.0f;
    glow->Glow();
    EXPECT_FALSE(glow->IsGlowing()) << "no sweep step at all";
    EXPECT_EQ(mat->GetVector("_ScreenBound"), Vector4(0.0f));

    // Deactivating the object takes the glow material off the renderer again, the reverse of the
    // append seen at the start.
    pad->gameObject()->SetActive(false);
    EXPECT_TRUE(pad->extraMaterials.empty());
}

TEST_F(EffectsTest, MaterialCacheSharesOneCopyPerBaseAndExactColour) {
    Material base;
    Material* a = MaterialProvider::GetMaterial(&base, kRed);
    EXPECT_EQ(MaterialProvider::GetMaterial(&base, kRed), a);
    Color nearly = kRed;
    // A blue of 0.001 is less than one 8-bit step (1/255, about 0.0039), so a cache key rounded to
    // bytes would wrongly merge the two colours.
    nearly.b = 0.001f;
    Material* b = MaterialProvider::GetMaterial(&base, nearly);
    EXPECT_NE(b, a);
    EXPECT_EQ(a->color, kRed);
    EXPECT_EQ(base.color, Color::White()) << "the base is never written";
    Material other;
    // The base is part of the key too: the same red on another base gives another copy.
    EXPECT_NE(MaterialProvider::GetMaterial(&other, kRed), a);
    EXPECT_EQ(MaterialProvider::Instance()->gameObject()->Name(), "_MaterialProvider");
}

TEST_F(EffectsTest, RecolouringKeepsEachMaterialsOwnAlphaWhenAsked) {
    Material half, full;
    half.color.a = 0.5f;
    MeshRenderer* r = Box("R", {}, &half);
    r->sharedMaterials.emplace_back(&full);

    // With the flag set, red comes from kRed but alpha from each slot's material: 0.5 for the
    // first and the default 1 for the second, not 0.2.
    RendererColorSetter::SetColor(r, kRed, true);
    ASSERT_EQ(r->sharedMaterials.size(), 2u);
    EXPECT_EQ(r->sharedMaterials[0]->color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(r->sharedMaterials[1]->color, (Color{1, 0, 0, 1}));

    // The slot is set back to the original material, so the second call does not start from the
    // first call's result. Without the flag the alpha of 0.2 comes through.
    r->sharedMaterials = {Ref<Material>(&half)};
    RendererColorSetter::SetColor(r, kRed, false);
    EXPECT_EQ(r->sharedMaterials[0]->color, kRed);
}

TEST_F(EffectsTest, ParticleRecolouringByMode) {
    auto* ps = Make("Fx")->AddComponent<ParticleSystem>();
    using Mode = ParticleSystemColorSetter::ColorModeEnum;
    ParticleSystemColorSetter::SetColor(ps, Mode::start, kRed);
    EXPECT_EQ(ps->startColor, kRed);

    const Color blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    ps->colorOverLifetime.mode = ParticleSystemGradientMode::Gradient;
    // Three colour keys cover the cases: white and grey have no hue to change, while the saturated
    // blue does.
    ps->colorOverLifetime.gradient = Gradient({{0.0f, Color::White()}, {0.5f, blue}, {1.0f, grey}},
                                              {{0.0f, 1.0f}, {1.0f, 0.0f}});
    ParticleSystemColorSetter::SetColor(ps, Mode::lifetime, kRed);
    const auto& keys = ps->colorOverLifetime.gradient.ColorKeys();
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].color, Color::White()) << "white has no saturation";
    // Blue takes the hue of red and keeps its own alpha of 1, so the 0.2 in kRed is not used here.
    EXPECT_EQ(keys[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(keys[1].time, 0.5f);
    EXPECT_EQ(keys[2].color, grey);
    EXPECT_EQ(ps->colorOverLifetime.gradient.AlphaKeys().size(), 2u) << "the fade stays";

    ps->colorOverLifetime.mode = ParticleSystemGradientMode::TwoColors;
    ps->colorOverLifetime.color = blue;
    ParticleSystemColorSetter::SetColor(ps, Mode::lifetime, kRed);
    EXPECT_EQ(ps->colorOverLifetime.color, blue) << "two-colour settings are left alone";
    // Random colour is the mode that gets replaced: it turns into a single plain colour equal to
    // kRed, alpha included.
    ps->colorOverLifetime.mode = ParticleSystemGradientMode::RandomColor;
    ParticleSystemColorSetter::SetColor(ps, Mode::lifetime, kRed);
    EXPECT_EQ(ps->colorOverLifetime.mode, ParticleSystemGradientMode::Color);
    EXPECT_EQ(ps->colorOverLifetime.color, kRed);
}

TEST_F(EffectsTest, TextureMoverLeavesASharedMaterialToTheMoversStillUsingIt) {
    Material water;
    // The offset starts away from zero, so the last check can tell restoring the original value
    // from resetting to zero.
    water.mainTextureOffset = {0.25f, 0.0f};
    auto mover = [&](const char* name) {
        MeshRenderer* r = Box(name, {}, &water);
        auto* m = r->gameObject()->AddComponent<TextureMover>();
        m->renderer = r;
        m->moveAmount = {1.0f, 0.0f};
        return m;
    };
    TextureMover* a = mover("A");
    TextureMover* b = mover("B");
    Steps(32);
    // 32 frames are 0.5 s, so each mover adds 1.0 * 0.5 = 0.5. Two movers on one material add 1.0,
    // giving 1.25.
    EXPECT_NEAR(water.mainTextureOffset.x, 0.25f + 2 * 0.5f, 1e-4f)
        << "both scroll the one material";
    EXPECT_EQ(TextureMover::UserCount(&water), 2);

    Destroy(a->gameObject());
    // The frame lets the destruction take effect. The surviving mover may scroll during it, so the
    // offset is read afterwards as the new starting point.
    Steps(1);
    const float before = water.mainTextureOffset.x;
    EXPECT_GT(before, 1.25f) << "not reset while another mover uses it";
    Steps(32);
    // One mover is left, so the same 32 frames now add 0.5 instead of 1.0.
    EXPECT_NEAR(water.mainTextureOffset.x - before, 0.5f, 1e-3f)
        << "the other mover still scrolls it";
    EXPECT_EQ(TextureMover::UserCount(&water), 1);

    Destroy(b->gameObject());
    Steps(1);
    EXPECT_EQ(water.mainTextureOffset, Vector2(0.25f, 0.0f)) << "the last one undoes the scroll";
    EXPECT_EQ(TextureMover::UserCount(&water), 0);
}

TEST_F(EffectsTest, MaterialTilingScrollsOnlyTheLinesOwnMaterial) {
    Material shared;
    GameObject* go = Make("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->sharedMaterials = {Ref<Material>(&shared)};
    auto* tiling = go->AddComponent<MaterialTiling>();
    tiling->Speed = {0.0f, 2.0f};
    Steps(16);
    // 16 frames are 0.25 s, and at a speed of 2 that scrolls 0.5. The shared material stays at
    // zero because the scroll goes to TargetMat.
    EXPECT_NEAR(tiling->TargetMat->mainTextureOffset.y, 0.5f, 1e-5f);
    EXPECT_EQ(shared.mainTextureOffset, Vector2(0.0f));
    line->SetEnabled(false);
    Steps(16);
    // Had the scroll gone on while the line was disabled, another 0.25 s would have brought it to
    // 1.0.
    EXPECT_NEAR(tiling->Current.y, 0.5f, 1e-5f) << "holds while the line is off";
}

TEST_F(EffectsTest, TransformRandomizerDrawsOnlyTheFlaggedPartsWithinTheirRanges) {
    GameObject* target = Make("T", {5, 5, 5});
    auto* rnd = Make("R")->AddComponent<TransformRandomizer>();
    rnd->Randomize();  // no target: nothing, no crash
    rnd->target = target->transform();
    rnd->position = true;
    rnd->minPosition = {-1, 2, 3};
    // Minimum and maximum y are both 2, so y must come out as exactly 2 while x and z vary.
    rnd->maxPosition = {1, 2, 4};
    rnd->scale = true;
    rnd->minScale = Vector3(2.0f);
    rnd->maxScale = Vector3(3.0f);
    for (int i = 0; i < 20; ++i) {
        rnd->Randomize();
        const Vector3 p = target->transform()->LocalPosition();
        EXPECT_TRUE(p.x >= -1 && p.x <= 1 && p.y == 2 && p.z >= 3 && p.z <= 4);
        const Vector3 s = target->transform()->LocalScale();
        EXPECT_TRUE(s.x >= 2 && s.x <= 3 && s.y >= 2 && s.z <= 3);
        // The rotation flag is left unset, so the rotation must stay at identity through all 20
        // draws.
        EXPECT_EQ(target->transform()->LocalRotation(), QuatIdentity());
    }
}

// Adds a splash prototype, kept in the prototype scene apart from the level, and a manager that
// makes splashes from it. The constant scale curve keeps size out of the results. Tests set the
// prototype's ranges before asking the manager for a splash.
class SplashSoloTest : public EffectsTest {
public:
    void SetUp() override {
        EffectsTest::SetUp();
        GameObject* proto = world().PrototypeScene().CreateObject("Solo");
        solo = proto->AddComponent<SplashSolo>();
        solo->scaleCurve = Curve::Constant(1.0f);
        manager = Make("Splashes")->AddComponent<SplashManager>();
        manager->splashSolo = solo;
    }
    SplashSolo* solo = nullptr;
    SplashManager* manager = nullptr;
};

TEST_F(SplashSoloTest, MidPointRisesAboveTheStartNotAboveTheGround) {
    // Equal ends fix the height at 1.5, and a cross amount of 0 removes the sideways shift, so the
    // midpoint can be compared exactly.
    solo->heightRange = {1.5f, 1.5f};
    solo->crossAmount = 0.0f;
    log::Capture log;
    const Vector3 mid = solo->MidPoint({0, 5, 0}, {4, 5, 0});
    // Halfway between the ends is (2, 5, 0), and 1.5 above that is 6.5. Measured from the ground
    // it would have been 1.5.
    EXPECT_EQ(mid, Vector3(2, 6.5f, 0));
    EXPECT_EQ(log.Count(log::Channel::Game, "cross: " + FormatVector3(Vector3(0, 0, 1))), 1);
}

TEST_F(SplashSoloTest, FliesFromStartToEndAndGoesBackToItsStackForReuse) {
    Transform* from = Make("From", {0, 0, 0})->transform();
    Transform* to = Make("To", {10, 0, 0})->transform();
    solo->durationRange = {0.5f, 0.5f};
    SplashSolo* a = manager->CreatSplash(from, to);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->Name(), "choice_1") << "numbered by the children counted with it";
    EXPECT_TRUE(a->gameObject()->ActiveSelf());
    // 16 frames are 0.25 s, half of the fixed 0.5 s flight. The 18 further down make 34 frames,
    // about 0.53 s, so the flight has ended.
    Steps(16);
    EXPECT_NEAR(a->transform()->Position().x, 5.0f, 0.05f) << "halfway at half time";
    Steps(18);
    EXPECT_FALSE(a->gameObject()->ActiveSelf());
    EXPECT_EQ(manager->splash_stack.size(), 1u);
    EXPECT_EQ(manager->CreatSplash(from, to), a) << "reused, not made again";
    // The previous call took the one stored splash, so the stack is empty and this call has to
    // make a new one.
    EXPECT_NE(manager->CreatSplash(from, to), a);
}

}  // namespace
}  // namespace furrow::testing
