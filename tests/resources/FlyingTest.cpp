/*
 * Flies world objects and canvas icons from templates in the prototype scene and checks their
 * place at exact times. Each test sets curves on a template, creates a flight from it and steps
 * the engine by eighths of a second, so eight steps complete a flight. On the last step the
 * arrival callback runs first and the object is deactivated afterwards.
 */
#include "game/resources/FlyingObject.h"
#include "game/resources/FlyingResource.h"
#include "resources/ResourceFixture.h"
#include "splash/SplashFixture.h"

namespace furrow::testing {
namespace {

// Frames of 1/8 s, which add up exactly; flights of 1 s.
class FlyingTest : public SplashSceneTest {
public:
    void Eighths(int n) { engine->RunFrames(n, 0.125f); }
    FlyingObject* WorldTemplate() {
        GameObject* go = world().PrototypeScene().CreateObject("Flyer");
        auto* f = go->AddComponent<FlyingObject>();
        f->duration = 1.0f;
        // No lift by default, so a flight stays on the straight line unless a test sets an arc.
        f->heightMultiplier = 0.0f;
        return f;
    }
    FlyingResource* UiTemplate() {
        GameObject* go = world().PrototypeScene().CreateObject("FlyingIcon");
        go->AddComponent<RectTransform>()->sizeDelta = Vector2(40);
        auto* f = go->AddComponent<FlyingResource>();
        GameObject* icon = world().PrototypeScene().CreateObject("Icon");
        icon->transform()->SetParent(go->transform(), false);
        icon->AddComponent<RectTransform>();
        f->icon = icon->AddComponent<Image>();
        f->duration = 1.0f;
        return f;
    }
};

TEST_F(FlyingTest, AWorldFlightFollowsItsCurveOnceAndReportsArrivalOnTheLastFrameBeforeItGoes) {
    FlyingObject* prefab = WorldTemplate();
    // Overshoots to 1.5 half way: the object waits at the end meanwhile.
    prefab->flyCurve = Curve::Linear(0, 0, 0.5f, 1.5f);
    prefab->scaleCurve = Curve::Linear(0, 1, 1, 3);
    std::vector<bool> activeAtArrival;
    // Declared ahead of Create because the callback captures it by reference and reads it on
    // arrival, long after the assignment.
    FlyingObject* f = nullptr;
    f = FlyingObject::Create(prefab, Vector3(0, 0, 0), Vector3(10, 0, 0),
                             [&] { activeAtArrival.push_back(f->gameObject()->ActiveSelf()); });
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Near(f->transform()->Position(), Vector3(0, 0, 0))) << "placed at once";
    Eighths(2);
    // A quarter of the way, the curve gives 1.5 * 0.25 / 0.5 = 0.75, so x is 7.5; the scale is 1 +
    // 2 * 0.25 = 1.5.
    EXPECT_TRUE(Near(f->transform()->Position(), Vector3(7.5f, 0, 0)));
    EXPECT_NEAR(f->transform()->LocalScale().x, 1.5f, 1e-4f);
    Eighths(2);
    EXPECT_TRUE(Near(f->transform()->Position(), Vector3(10, 0, 0))) << "overshoot stays at the end";
    // Seven eighths have now passed, so nothing may be reported yet; the next step completes the
    // second.
    Eighths(3);
    EXPECT_TRUE(activeAtArrival.empty());
    Eighths(1);
    EXPECT_EQ(activeAtArrival, std::vector<bool>{true});
    EXPECT_FALSE(f->gameObject()->ActiveSelf());
    Eighths(8);
    EXPECT_EQ(activeAtArrival.size(), 1u);
}

TEST_F(FlyingTest, TheArcsLiftTurnsAboutTheLineOfFlightByTheDrawnAngle) {
    FlyingObject* prefab = WorldTemplate();
    prefab->heightCurve = Curve::Constant(1);
    prefab->heightMultiplier = 2.0f;
    // Equal ends fix the randomly drawn angle at 90 degrees.
    prefab->heightOffsetAngleRange = Vector2(90, 90);
    FlyingObject* f = FlyingObject::Create(prefab, Vector3(0, 1, 0), Vector3(10, 1, 0), nullptr);
    Eighths(4);
    // Half way along x, the lift of 1 * 2 has turned from y to z, leaving y at 1.
    EXPECT_TRUE(Near(f->transform()->Position(), Vector3(5, 1, 2)));
}

TEST_F(FlyingTest, AUiFlightMovesItsAnchorsFromTheWorldPointsViewportPlaceOnTopOfTheCanvas) {
    root->SetTag("UICanvas");
    // A sibling made earlier gives the check for the last child something to prove.
    Element("Other", nullptr);
    ResourceInfo kind;
    kind.icon = SpriteLibrary::Instance().Get("wheat");
    int arrivals = 0;
    FlyingResource* f =
        FlyingResource::Create(UiTemplate(), &kind, AheadOfCamera(), Vector2(0.9f, 0.1f), [&] { ++arrivals; });
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->transform()->Parent(), root->transform());
    EXPECT_EQ(root->transform()->Children().back(), f->transform());
    EXPECT_EQ(f->icon->sprite, kind.icon);
    const RectTransform* rect = f->GetComponent<RectTransform>();
    EXPECT_TRUE(Near(rect->anchorMin, Vector2(0.5f, 0.5f)));
    Eighths(4);
    // Midway between the start (0.5, 0.5) and the target (0.9, 0.1).
    EXPECT_TRUE(Near(rect->anchorMin, Vector2(0.7f, 0.3f)));
    EXPECT_TRUE(Near(rect->anchorMax, rect->anchorMin));
    Eighths(4);
    EXPECT_EQ(arrivals, 1);
    EXPECT_FALSE(f->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace furrow::testing
