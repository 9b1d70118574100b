/*
 * Checks two plant visuals that change over time: bare ground that slides away before hiding, and
 * a growth stage that scales up when shown. Both move through a tweener prefab that SetUp() places
 * in the prototype scene. Each test sets a duration, runs frames, and compares the transform
 * midway and after the end.
 */
#include "FarmFixture.h"
#include "game/farming/PlantGraphic_Seeded.h"
#include "game/farming/PlantGraphics_Unseeded.h"
#include "game/splash/Tweener_Vector3.h"

namespace furrow {
namespace {

using testing::FarmTest;

class PlantGraphicsTest : public FarmTest {
public:
    void SetUp() override {
        FarmTest::SetUp();
        GameObject* t = world().PrototypeScene().CreateObject("Tweener");
        tweener = t->AddComponent<Tweener_Vector3>();
        tweener->initialPoolSize = 2;
    }
    Tweener_Vector3* tweener = nullptr;
};

TEST_F(PlantGraphicsTest, TheBareGroundSlidesAwayThenHidesAndComesBackReset) {
    GameObject* go = GameObject::Create("Bare");
    auto* bare = go->AddComponent<PlantGraphics_Unseeded>();
    bare->localPosOnDisable = Vector3(0.0f, -1.0f, 0.0f);
    bare->onDiableAcationTime = 0.5f;
    bare->tweener_Vector3Prefab = tweener;
    bare->SetActive(false);
    bare->SetActive(false);  // a second call while sliding is ignored
    EXPECT_TRUE(go->ActiveSelf());
    // Fifteen frames are half of the half-second slide, hence -0.5; twenty more carry it past the
    // end, and only then is the object hidden.
    Frames(15);
    EXPECT_NEAR(go->transform()->LocalPosition().y, -0.5f, 0.05f);
    Frames(20);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_NEAR(go->transform()->LocalPosition().y, -1.0f, 1e-5f);

    bare->SetActive(true);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_FALSE(bare->disableInvoked);
    EXPECT_EQ(go->transform()->LocalPosition(), Vector3(0.0f));
}

TEST_F(PlantGraphicsTest, AShownStageGrowsInFromNothing) {
    GameObject* go = GameObject::Create("Stage");
    // Hidden first, so that the later SetActive(true) is a real change from hidden to shown.
    go->SetActive(false);
    auto* stage = go->AddComponent<PlantGraphic_Seeded>();
    auto* scaler = go->AddComponent<Scaler>();
    scaler->targetScale = Vector3(2.0f);
    scaler->duration = 0.5f;
    scaler->tweener_Vector3Prefab = tweener;
    stage->scaler = scaler;
    stage->SetActive(true);
    // The scale is zero before any frame runs, so the stage never flashes up at full size.
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(0.0f));
    Frames(15);
    EXPECT_NEAR(go->transform()->LocalScale().x, 1.0f, 0.1f);
    Frames(20);
    EXPECT_EQ(go->transform()->LocalScale(), Vector3(2.0f));
}

}  // namespace
}  // namespace furrow
