/*
 * Drives health bars through the engine with made-up and real health sources and checks their
 * fills frame by frame. The manager on the panel gives a bar to targets in view, and each target
 * refers to the bar it holds, which is how the tests reach it. A loss moves the main fill first
 * and the lagging one later, so the number of frames run between checks matters. The last two
 * tests cover the level widget, of which only one may exist, and bars that appear only when a
 * plant loses health.
 */
#include "game/farming/Plant.h"
#include "game/ui/HealthBarOnLoss.h"
#include "game/ui/HealthIndicatorManager.h"
#include "game/ui/LevelProgress_Circle.h"
#include "resources/ResourceFixture.h"
#include "splash/SplashFixture.h"

namespace furrow::testing {
namespace {

// Health is set directly by the tests against a fixed maximum of 10, so a health of 6 reads as a
// fill of 0.6.
class FakeHealth : public Component, public IHealthProvider {
public:
    int MaxHealth() const override { return 10; }
    int Health() const override { return health; }
    int health = 10;
};

// A manager on a full-screen panel with a two-bar indicator template, and targets before the
// world camera. Frames of 1/8 s; the lagging bar waits 0.25 s and smooths over 0.1 s.
class HealthBarTest : public SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        panel = Element("Bars", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        // Kept inactive while the manager is added and given its template, so the manager first
        // becomes active with the template in place.
        panel->SetActive(false);
        manager = panel->AddComponent<HealthIndicatorManager>();
        manager->healthIndicatorPrefab = Template();
        panel->SetActive(true);
    }
    void Eighths(int n) { engine->RunFrames(n, 0.125f); }

    HealthIndicator* Template() {
        Scene& prototypes = world().PrototypeScene();
        GameObject* go = prototypes.CreateObject("Bar");
        go->AddComponent<RectTransform>()->sizeDelta = Vector2(60, 8);
        auto* bar = go->AddComponent<HealthIndicator>();
        bar->delay = 0.25f;
        bar->duration = 0.1f;
        auto image = [&](const char* name) {
            GameObject* child = prototypes.CreateObject(name);
            child->transform()->SetParent(go->transform(), false);
            child->AddComponent<RectTransform>();
            return child->AddComponent<Image>();
        };
        bar->fillImage_delayed = image("Lag");
        bar->fillImage = image("Fill");
        GameObject* marker = prototypes.CreateObject("Marker");
        marker->transform()->SetParent(go->transform(), false);
        bar->decreaseIndicator = marker->AddComponent<RectTransform>();
        return bar;
    }
    FakeHealth* Target(Vector3 at) {
        GameObject* go = GameObject::Create("Plant");
        go->transform()->SetPosition(at);
        auto* health = go->AddComponent<FakeHealth>();
        // Without an offset the bar sits exactly on the target's projected point, which the anchor
        // check at (0.5, 0.5) needs.
        go->AddComponent<HealthIndicatorTarget>()->worldPosOffset = Vector3(0.0f);
        return health;
    }
    // Null while the target holds no bar. Fill() and Lag() use the result unchecked, so call them
    // only when a bar is known to exist.
    static HealthIndicator* BarOf(FakeHealth* h) {
        return h->GetComponent<HealthIndicatorTarget>()->indicator.Get();
    }
    static float Fill(FakeHealth* h) { return BarOf(h)->fillImage->FillAmount(); }
    static float Lag(FakeHealth* h) { return BarOf(h)->fillImage_delayed->FillAmount(); }

    GameObject* panel = nullptr;
    HealthIndicatorManager* manager = nullptr;
};

TEST_F(HealthBarTest, ANewBarShowsAtOnceLossesLagAndGainsJump) {
    FakeHealth* plant = Target(AheadOfCamera());
    // Set before the first frame, so the new bar starts with both fills at 0.6 instead of falling
    // from full.
    plant->health = 6;
    Eighths(1);
    ASSERT_NE(BarOf(plant), nullptr);
    EXPECT_FLOAT_EQ(Fill(plant), 0.6f);
    EXPECT_FLOAT_EQ(Lag(plant), 0.6f);
    EXPECT_TRUE(Near(BarOf(plant)->MyRectTransform()->anchorMin, Vector2(0.5f, 0.5f)));

    plant->health = 4;
    Eighths(1);
    EXPECT_FLOAT_EQ(Fill(plant), 0.4f);
    // The lagging fill still shows the old 0.6 while the main fill and the marker are already at
    // 0.4.
    EXPECT_FLOAT_EQ(Lag(plant), 0.6f);
    EXPECT_FLOAT_EQ(BarOf(plant)->decreaseIndicator->anchorMin.x, 0.4f);
    plant->health = 2;  // a second drop while it lags: it jumps to the health shown before
    Eighths(1);
    EXPECT_FLOAT_EQ(Lag(plant), 0.4f);
    Eighths(1);
    EXPECT_FLOAT_EQ(Lag(plant), 0.4f) << "still waiting out the delay";
    // One second is well past the 0.25 s wait and the 0.1 s smoothing, so the lagging fill has
    // settled.
    Eighths(8);
    EXPECT_FLOAT_EQ(Lag(plant), 0.2f);

    // A gain has no lag: both fills jump in the same frame.
    plant->health = 9;
    Eighths(1);
    EXPECT_FLOAT_EQ(Fill(plant), 0.9f);
    EXPECT_FLOAT_EQ(Lag(plant), 0.9f);
}

TEST_F(HealthBarTest, OnlyTargetsInsideTheViewHoldABarAndOneComingBackGetsAFreshOne) {
    FakeHealth* plant = Target(AheadOfCamera());
    FakeHealth* behind = Target(Vector3(0, 0, -10));
    Eighths(1);
    ASSERT_NE(BarOf(plant), nullptr);
    EXPECT_EQ(BarOf(behind), nullptr);

    // The health drops just as the target leaves the view. Had the old bar been carried over, its
    // lagging fill could still show the health from before.
    plant->health = 5;
    plant->transform()->SetPosition(Vector3(0, 0, -3));
    Eighths(1);
    EXPECT_EQ(BarOf(plant), nullptr);
    plant->transform()->SetPosition(AheadOfCamera());
    Eighths(1);
    EXPECT_FLOAT_EQ(Lag(plant), 0.5f) << "no animation for a fresh bar";

    // Exactly on the left edge of the view counts as off screen.
    const Vector3 edge = worldCamera->ViewportToWorldPoint(Vector3(0.0f, 0.5f, 10.0f));
    plant->transform()->SetPosition(edge);
    Eighths(1);
    EXPECT_EQ(BarOf(plant), nullptr);
    // Disabling the component takes the target off the manager's list, leaving only the one behind
    // the camera, which is listed although it has no bar.
    plant->GetComponent<HealthIndicatorTarget>()->SetEnabled(false);
    EXPECT_TRUE(manager->Targets().size() == 1u);
}

// Bars handed back to the pool behind the targets' backs (their panel hidden) must not end
// up serving two targets once the panel shows again.
TEST_F(HealthBarTest, NoBarServesTwoTargets) {
    FakeHealth* first = Target(AheadOfCamera());
    // The depths differ but the targets all stand in view, so each of them is due a bar at the
    // same time.
    FakeHealth* second = Target(AheadOfCamera(12));
    Eighths(1);
    panel->SetActive(false);
    Eighths(1);
    panel->SetActive(true);
    // Added after the panel returns, this target takes a bar while the first two may still refer
    // to theirs; that is when one could be handed out twice.
    FakeHealth* third = Target(AheadOfCamera(14));
    Eighths(2);
    std::vector<HealthIndicator*> bars = {BarOf(first), BarOf(second), BarOf(third)};
    for (HealthIndicator* bar : bars) {
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->Active());
    }
    EXPECT_NE(bars[0], bars[1]);
    EXPECT_NE(bars[0], bars[2]);
    EXPECT_NE(bars[1], bars[2]);
}

TEST_F(HealthBarTest, TheLevelWidgetShowsBothLevelsEasesItsFillAndStaysOne) {
    // Built inactive so that the image and both texts are set before the widget becomes active.
    auto make = [&] {
        GameObject* go = Element("Progress", nullptr);
        go->SetActive(false);
        auto* w = go->AddComponent<LevelProgress_Circle>();
        w->fillImage = go->AddComponent<Image>();
        w->num1_text = Element("Now", go)->AddComponent<Text>();
        w->num2_text = Element("Next", go)->AddComponent<Text>();
        go->SetActive(true);
        return w;
    };
    LevelProgress_Circle* widget = make();
    widget->RefreshAll(3);
    EXPECT_EQ(widget->num1_text->GetText(), "3");
    EXPECT_EQ(widget->num2_text->GetText(), "4");
    widget->Fill_Change(1.0f);
    Eighths(2);
    // The first frame gives 0.1 and the second adds a tenth of the remaining 0.9, making 0.19. The
    // step goes by frames, not by time.
    EXPECT_NEAR(widget->fillImage->FillAmount(), 0.19f, 1e-5f) << "a tenth of the way per frame";

    LevelProgress_Circle* second = make();
    GameObject* secondObject = second->gameObject();
    // The raw pointer cannot be tested once the object is destroyed, whereas the Ref turns false.
    Ref<GameObject> secondRef(secondObject);
    Eighths(1);
    EXPECT_FALSE(secondRef) << "a second widget removes itself";
    EXPECT_EQ(LevelProgress_Circle::Instance(), widget);
    // Once the surviving widget is destroyed, the instance must be null again and not point at a
    // dead object.
    Destroy(widget->gameObject());
    Eighths(1);
    EXPECT_EQ(LevelProgress_Circle::Instance(), nullptr);
}

// The level's plants: a cut shows a bar that starts at the health before it, so the loss
// shows; gains show none; the bar goes a while after the last cut.
TEST_F(HealthBarTest, APlantShowsItsCutAndNothingElse) {
    GameObject* go = GameObject::Create("Wheat");
    // Inactive until the maximum health and the bar components are set, so the plant starts with
    // its final values.
    go->SetActive(false);
    go->transform()->SetPosition(AheadOfCamera());
    auto* plant = go->AddComponent<Plant>();
    plant->maxHealth = 20;
    go->AddComponent<HealthIndicatorTarget>()->worldPosOffset = Vector3(0.0f);
    go->AddComponent<HealthBarOnLoss>()->showTime = 0.5f;
    go->SetActive(true);
    auto bar = [&] { return go->GetComponent<HealthIndicatorTarget>()->indicator.Get(); };
    Eighths(1);
    plant->SetHealth(20);
    Eighths(2);
    EXPECT_EQ(bar(), nullptr) << "watering shows nothing";

    plant->SetHealth(5);
    Eighths(1);
    ASSERT_NE(bar(), nullptr);
    // The first frame shows the health before the cut, 20 of 20. The next one drops to 5 / 20 =
    // 0.25 while the lagging fill stays at 1.
    EXPECT_FLOAT_EQ(bar()->fillImage->FillAmount(), 1.0f);
    Eighths(1);
    EXPECT_FLOAT_EQ(bar()->fillImage->FillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(bar()->fillImage_delayed->FillAmount(), 1.0f);
    Eighths(2);
    plant->SetHealth(0);  // a second cut keeps the bar up and shows at once
    Eighths(1);
    EXPECT_FLOAT_EQ(bar()->fillImage->FillAmount(), 0.0f);
    Eighths(2);
    // Seven frames after the first cut but only three after the second: the 0.5 s, or four frames,
    // count from the latest cut. Two more frames pass that limit and the bar goes.
    EXPECT_NE(bar(), nullptr);
    Eighths(2);
    EXPECT_EQ(bar(), nullptr);
}

}  // namespace
}  // namespace furrow::testing
