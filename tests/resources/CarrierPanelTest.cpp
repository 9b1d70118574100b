#include "engine/animation/AnimationSystem.h"
#include "game/resources/ResourcesDisplayer.h"
#include "resources/ResourceFixture.h"
#include "splash/SplashFixture.h"

namespace furrow::testing {
namespace {

// A panel over a carrier in front of the camera, entries of an icon and a count. Frames of
// 1/8 s; flying icons and counting take half a second.
class CarrierPanelTest : public SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        root->SetTag("UICanvas");
        a.id = "A";
        b.id = "B";
        c.id = "C";
        GameObject* holder = GameObject::Create("Holder");
        holder->transform()->SetPosition(AheadOfCamera());
        carrier = holder->AddComponent<ResourceManager>();
    }
    void Eighths(int n) { engine->RunFrames(n, 0.125f); }

    ResourceDisplayer* EntryTemplate() {
        GameObject* go = world().PrototypeScene().CreateObject("Entry");
        go->AddComponent<RectTransform>()->sizeDelta = Vector2(100, 40);
        auto* d = go->AddComponent<ResourceDisplayer>();
        GameObject* icon = world().PrototypeScene().CreateObject("Icon");
        icon->transform()->SetParent(go->transform(), false);
        icon->AddComponent<RectTransform>();
        d->icon = icon->AddComponent<Image>();
        d->countText = go->AddComponent<Text>();
        d->animateDuration = 0.5f;
        return d;
    }
    FlyingResource* FlyingTemplate() {
        GameObject* go = world().PrototypeScene().CreateObject("FlyingIcon");
        go->AddComponent<RectTransform>();
        auto* f = go->AddComponent<FlyingResource>();
        f->duration = 0.5f;
        return f;
    }
    ResourcesDisplayer* Panel(bool flying) {
        GameObject* go = Element("Panel", nullptr);
        go->SetActive(false);  // its fields first, as content would set them
        panel = go->AddComponent<ResourcesDisplayer>();
        panel->target = carrier->gameObject();
        panel->resourceDisplayerPrefab = EntryTemplate();
        if (flying) panel->flyingResourcePrefab = FlyingTemplate();
        panel->scaleCurve = Curve::Linear(0, 1, 4, 2);
        go->SetActive(true);
        return panel;
    }
    // "kind count" of every visible entry, in order.
    std::string Shown() const {
        std::string out;
        for (ResourceDisplayer* d : panel->Displayers())
            if (d->gameObject()->ActiveSelf())
                out += (out.empty() ? "" : " ") + d->GetResourcePack()->GetResourceInfo()->id + " " +
                       d->countText->GetText();
        return out;
    }

    ResourceInfo a, b, c;
    ResourceManager* carrier = nullptr;
    ResourcesDisplayer* panel = nullptr;
};

TEST_F(CarrierPanelTest, AlwaysShownKindsNotHeldComeFirstWithZeroThenTheHeldPacks) {
    carrier->AddResource(&b, 5);
    carrier->AddResource(&c, 2);
    Panel(false)->alwaysShow = {&a, &b};
    Eighths(1);
    EXPECT_EQ(Shown(), "A 0 B 5 C 2");
    carrier->RemoveResource(&b, 5);
    EXPECT_EQ(Shown(), "A 0 B 0 C 2");
    carrier->RemoveResource(&c, 2);
    EXPECT_EQ(Shown(), "A 0 B 0");
    EXPECT_EQ(panel->Displayers().size(), 3u) << "entries are kept and hidden, not remade";
}

TEST_F(CarrierPanelTest, TheLimitCapsTheEntriesAndTheScaleEasesToTheNumberOfKinds) {
    Panel(false)->maxCount = 2;
    Eighths(1);
    EXPECT_FLOAT_EQ(panel->Scale(), 1.0f);
    carrier->AddResource(&a, 1);
    carrier->AddResource(&b, 1);
    carrier->AddResource(&c, 1);
    EXPECT_EQ(Shown(), "A 1 B 1");
    Eighths(40);
    EXPECT_FLOAT_EQ(panel->Scale(), 1.5f) << "aims at the kinds before the last update";
    carrier->RemoveResource(&a, 1);
    Eighths(40);
    EXPECT_FLOAT_EQ(panel->Scale(), 1.75f);
}

// The count an icon is flying to waits for it, then counts up to what the carrier holds now,
// changes that came meanwhile included; without a flying icon the entry follows at once.
TEST_F(CarrierPanelTest, AnAddedCountShowsWhenItsIconLandsAndNeverStaysStale) {
    Panel(true);
    Eighths(1);
    carrier->AddResource(&a, 5, Vector3(0, 0, 10), false);
    EXPECT_TRUE(panel->IsPending(panel->Displayers()[0]));
    EXPECT_EQ(Shown(), "A 0");
    carrier->AddResource(&a, 2, true);
    Eighths(2);
    EXPECT_EQ(Shown(), "A 0");
    Eighths(2);  // landed: counts from 0 to 7 over half a second
    EXPECT_FALSE(panel->IsPending(panel->Displayers()[0]));
    Eighths(2);
    EXPECT_EQ(Shown(), "A 4");  // 3.5 rounds to even
    Eighths(2);
    EXPECT_EQ(Shown(), "A 7");
    carrier->RemoveResource(&a, 1);
    EXPECT_EQ(Shown(), "A 6");

    panel->gameObject()->SetActive(false);
    panel->flyingResourcePrefab = nullptr;
    panel->gameObject()->SetActive(true);
    carrier->AddResource(&a, 4, Vector3(0, 0, 10), false);
    EXPECT_EQ(Shown(), "A 10");
}

}  // namespace
}  // namespace furrow::testing
