/*
 * Checks how a patch adds up the health of its plants, how its state can run ahead of its farm's,
 * and how the ground under it is drawn in each state. The tests build a farm through the shared
 * fixture, seed, water or damage plants, and read the outcome from the patch, the farm or the
 * ground's renderer. For the drawing tests the graphics component is wired up before the farm is
 * unlocked, and one frame is run before anything is checked.
 */
#include <memory>

#include "FarmFixture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/farming/FarmForcer.h"
#include "game/farming/FarmPatchGraphics.h"

namespace furrow {
namespace {

using testing::FarmTest;

using FarmPatchTest = FarmTest;

TEST_F(FarmPatchTest, WholeHealthReplacesOnePlantsShareAndClamps) {
    StartFarm({2});  // MaxHealth 20
    FarmPatch* patch = patches[0];
    Plant* plant = Plants()[0];
    plant->SetIsSeeded(true);
    struct Case {
        int whole;
        int expected;
    };
    for (const Case& c : {Case{10, 14}, Case{2, 7}}) {
        SCOPED_TRACE(c.whole);
        // Both sides start each case from zero: the plant is cleared first, then the patch drops
        // its entire total by replacing it with 0.
        plant->SetNonInvokeHealth(0);
        patch->SetWholeHealth(0, patch->WholeHealth());
        plant->SetHealth(c.whole);
        ASSERT_EQ(patch->WholeHealth(), c.whole);
        // The first argument is the share put in, the second the share taken out: 10 - 3 + 7 = 14.
        // From 2, taking out 3 stops at 0 before 7 is added, which gives 7 and not 6.
        patch->SetWholeHealth(7, 3);
        EXPECT_EQ(patch->WholeHealth(), c.expected);
    }
    // Nothing is taken out here, so 7 + 50 overshoots and is held at the patch maximum.
    patch->SetWholeHealth(50, 0);
    EXPECT_EQ(patch->WholeHealth(), 20);
}

TEST_F(FarmPatchTest, APatchTurnsWateredAndThenRestingAheadOfItsFarm) {
    StartFarm({2, 2});
    // At 1.0 the farm needs every plant, so finishing one patch does not make it water or cut the
    // other by itself.
    seeded->wateredThreshold = 1.0f;
    watered->cutThreshold = 1.0f;
    SeedAll();
    for (Plant* p : patches[0]->Plants()) p->Water(10);
    EXPECT_EQ(patches[0]->State(), FarmState::StateEnum::watered);
    EXPECT_EQ(patches[1]->State(), FarmState::StateEnum::seeded);
    EXPECT_EQ(FarmStateNow(), FarmState::StateEnum::seeded);
    for (Plant* p : patches[1]->Plants()) p->Water(10);
    ASSERT_EQ(FarmStateNow(), FarmState::StateEnum::watered);
    // Ten points take each full plant to zero and cut it. That is the whole first patch but only
    // half of the farm.
    for (Plant* p : patches[0]->Plants()) p->ApplyDamage(10, false);
    EXPECT_EQ(patches[0]->State(), FarmState::StateEnum::resting);
    EXPECT_EQ(patches[1]->State(), FarmState::StateEnum::watered);
    EXPECT_EQ(FarmStateNow(), FarmState::StateEnum::watered);
}

class FarmPatchGraphicsTest : public FarmTest {
public:
    // Makes one patch of two plants whose flat and plowed looks differ in mesh and material, so a
    // check can tell which was applied. With `unlocked` false the farm gets a lock and no unlock
    // is reported.
    void Build(bool unlocked) {
        BuildFarm({2});
        if (!unlocked) {
            reporter->data.isObjectLockedByDefault = true;
            reporter->data.prefsKey = "FarmPatchGraphicsTest";
            reporter->data.unlockPrice = 100;
        }
        GameObject* ground = Child(patches[0]->gameObject(), "Ground");
        filter = ground->AddComponent<MeshFilter>();
        renderer = ground->AddComponent<MeshRenderer>();
        flat = std::make_unique<Material>();
        plowed = std::make_unique<Material>();
        graphics = patches[0]->gameObject()->AddComponent<FarmPatchGraphics>();
        graphics->meshFilter = filter;
        graphics->meshRenderer = renderer;
        graphics->flatState.mesh.type = PrimitiveType::Plane;
        graphics->flatState.material = flat.get();
        graphics->plowedState.mesh.type = PrimitiveType::Box;
        graphics->plowedState.material = plowed.get();
        // Running from black to white makes the red channel equal to the watered share, which
        // Tint() can then read as a plain fraction.
        graphics->seededColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
        graphics->wateredColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
        graphics->seededPosition = Vector3(0.0f, -0.2f, 0.0f);
        graphics->wateredPosition = Vector3(0.0f, 0.0f, 0.0f);
        // A sphere is neither configured look, so finding it later proves that the mesh was left
        // alone.
        filter->shape.type = PrimitiveType::Sphere;  // as authored
        if (unlocked) reporter->ReportUnlocked();
        Frames(1);
    }
    float Tint() const {
        MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetColor("_Color").r;
    }

    MeshFilter* filter = nullptr;
    MeshRenderer* renderer = nullptr;
    FarmPatchGraphics* graphics = nullptr;
    // Owned here because the graphics component is handed raw pointers.
    std::unique_ptr<Material> flat;
    std::unique_ptr<Material> plowed;
};

TEST_F(FarmPatchGraphicsTest, FlatUntilSeededThenTintedAndRaisedByTheWatering) {
    Build(true);
    EXPECT_EQ(filter->shape.type, PrimitiveType::Plane);
    EXPECT_EQ(renderer->SharedMaterial(), flat.get());
    EXPECT_EQ(renderer->transform()->LocalPosition(), graphics->seededPosition);

    SeedAll();
    EXPECT_EQ(filter->shape.type, PrimitiveType::Box);
    // The plowed look draws with a copy of its material, not the shared one.
    EXPECT_NE(renderer->SharedMaterial(), plowed.get());
    EXPECT_NE(renderer->SharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(Tint(), 0.0f);
    Plants()[0]->Water(5);  // a quarter of the patch
    EXPECT_FLOAT_EQ(Tint(), 0.25f);
    // The height moves by the same quarter as the tint: -0.2 + 0.25 * 0.2 = -0.15.
    EXPECT_NEAR(renderer->transform()->LocalPosition().y, -0.15f, 1e-6f);
    EXPECT_EQ(patches[0]->HealthChanged.Count(), 1u);  // listened to once
}

// After the harvest the flat ground takes the resting colour instead of keeping the watered
// tint; without a resting colour it is plain flat ground, as when empty.
TEST_F(FarmPatchGraphicsTest, RestingGroundHasItsOwnColourAndKeepsNoWateredTint) {
    Build(true);
    graphics->restingColor = Color(0.5f, 0.4f, 0.2f, 1.0f);
    SeedAll();
    WaterAll();
    EXPECT_FLOAT_EQ(Tint(), 1.0f);
    CutAll();
    ASSERT_EQ(patches[0]->State(), FarmState::StateEnum::resting);
    EXPECT_EQ(filter->shape.type, PrimitiveType::Plane);
    EXPECT_FLOAT_EQ(Tint(), 0.5f);
    // Zero alpha means that there is no resting colour. Writing the field notifies nobody, so the
    // refresh is called by hand, and it must remove the override rather than write another colour.
    graphics->restingColor.a = 0.0f;
    graphics->UpdateGraphics();
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_FALSE(block.HasProperty("_Color"));
}

TEST_F(FarmPatchGraphicsTest, ALockedFarmKeepsItsAuthoredGround) {
    Build(false);
    // Even a direct refresh must not touch the ground while the farm is locked.
    graphics->UpdateGraphics();
    EXPECT_EQ(filter->shape.type, PrimitiveType::Sphere);
    EXPECT_EQ(renderer->SharedMaterial(), nullptr);
}

TEST_F(FarmPatchTest, TheForcerShowsTheFarmFullyGrownAFrameAfterItStarts) {
    BuildFarm({3});
    reporter->ReportUnlocked();
    farm->gameObject()->AddComponent<FarmForcer>();
    Frames(2);
    for (Plant* p : Plants()) {
        EXPECT_TRUE(p->IsSeeded());
        EXPECT_TRUE(p->IsWatered());
    }
    EXPECT_EQ(FarmStateNow(), FarmState::StateEnum::watered);
    // The plants count as watered although the patch total is still 0, so the forced look cannot
    // be detected through WholeHealth().
    EXPECT_EQ(patches[0]->WholeHealth(), 0);
}

}  // namespace
}  // namespace furrow
