#pragma once
// The inventory row over a canvas with the splash handler: cash (always shown), wheat and
// carrot listed, corn not; a counter template with an icon, a number and a pop clip; an
// inventory reached through its scriptable handle; a "Vehicle" in view of the world camera
// to fly icons from. Frames are 0.1 s; flights last 0.3 s.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationSystem.h"
#include "game/hud/InventoryUIDisplayer.h"
#include "game/hud/InventoryUIItemDisplayer.h"
#include "game/produce/InventoryItem_Carrot.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/InventoryItem_Corn.h"
#include "game/produce/InventoryItem_Wheat.h"
#include "splash/SplashFixture.h"

namespace furrow::testing {

class HudTest : public SplashSceneTest {
public:
    void SetUp() override {
        SplashSceneTest::SetUp();
        animations = std::make_unique<AnimationSystem>(*engine);
        auto item = [](ScriptableInventoryItem& it, const char* id, bool always) {
            it.id = id;
            it.alwaysDisplayUI = always;
            it.icon = SpriteLibrary::Instance().Get(id);
        };
        item(cash, "cash", true);
        item(wheat, "wheat", false);
        item(carrot, "carrot", false);
        item(corn, "corn", false);
        provider.scriptableItems = {&cash, &wheat, &carrot, &corn};

        pop.length = 0.2f;
        pop.tracks = {AnimationTrack::Make("", "localScale.x", Curve::Linear(0, 1.2f, 0.2f, 1))};

        flight.durationRange = Vector2(0.3f, 0.3f);
        flight.SetStartPosConverterCamera(SplashCamera::OfRole(SplashCamera::Role::World));
        flight.SetEndPosConverterCamera(SplashCamera::OfRole(SplashCamera::Role::UI));

        inventory = GameObject::Create("Inventory")->AddComponent<Tamarind::Inventory::Inventory>();
        handle.SetConnectedInventory(inventory);
        vehicle = GameObject::Create("Vehicle")->transform();
        vehicle->SetPosition(AheadOfCamera());
    }
    void TearDown() override {
        animations.reset();
        SplashSceneTest::TearDown();
    }

    // A 180 × 68 counter: icon on the left, number on the right.
    InventoryUIItemDisplayer* CounterTemplate() {
        Scene& prototypes = world().PrototypeScene();
        GameObject* go = prototypes.CreateObject("Counter");
        go->AddComponent<RectTransform>()->sizeDelta = Vector2(180, 68);
        auto* counter = go->AddComponent<InventoryUIItemDisplayer>();
        auto* animation = go->AddComponent<Animation>();
        animation->clip = &pop;
        animation->playAutomatically = false;
        counter->myAnimation = animation;
        GameObject* icon = prototypes.CreateObject("Icon");
        icon->transform()->SetParent(go->transform(), false);
        auto* iconRect = icon->AddComponent<RectTransform>();
        iconRect->anchorMin = iconRect->anchorMax = Vector2(0.0f, 0.5f);
        iconRect->anchoredPosition = Vector2(36, 0);
        iconRect->sizeDelta = Vector2(64);
        counter->myIcon = icon->AddComponent<Image>();
        GameObject* value = prototypes.CreateObject("Value");
        value->transform()->SetParent(go->transform(), false);
        value->AddComponent<RectTransform>();
        counter->valueText = value->AddComponent<Text>();
        return counter;
    }

    // The row across the top of a panel, 400 wide: two counters to a line. Starts on the
    // next frame.
    InventoryUIDisplayer* Row() {
        panel = Element("Panel", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        GameObject* go = Element("Row", panel, {{0, 1}, {0, 1}, {0, 1}, {124, -24}, {400, 68}});
        row = go->AddComponent<InventoryUIDisplayer>();
        row->itemsToDiplay = {&cash, &wheat, &carrot};
        row->uiDisplayerPrefab = CounterTemplate();
        row->inventoryItemProvider = &provider;
        row->scriptableInventory = &handle;
        row->splashData = &flight;
        row->spacing = Vector2(12, 8);
        return row;
    }

    // The active counters under the row, in child order.
    std::vector<InventoryUIItemDisplayer*> Counters() const {
        std::vector<InventoryUIItemDisplayer*> counters;
        for (Transform* child : row->transform()->Children())
            if (child->gameObject()->ActiveSelf())
                if (auto* c = child->gameObject()->GetComponent<InventoryUIItemDisplayer>())
                    counters.push_back(c);
        return counters;
    }
    InventoryUIItemDisplayer* CounterOf(const std::string& id) const {
        for (InventoryUIItemDisplayer* c : Counters())
            if (c->InventoryItem()->ItemName() == id) return c;
        return nullptr;
    }
    static std::string Shown(const InventoryUIItemDisplayer* counter) {
        return counter ? counter->valueText->GetText() : "<no counter>";
    }
    // The flying icons now on screen.
    std::vector<SplashObject2D*> Flying() const {
        std::vector<SplashObject2D*> flying;
        for (Transform* child : handler->transform()->Children())
            if (child->gameObject()->ActiveSelf())
                if (auto* o = child->gameObject()->GetComponent<SplashObject2D>())
                    flying.push_back(o);
        return flying;
    }

    std::unique_ptr<AnimationSystem> animations;
    InventoryItem_Cash cash;
    InventoryItem_Wheat wheat;
    InventoryItem_Carrot carrot;
    InventoryItem_Corn corn;
    InventoryItemProvider provider;
    AnimationClip pop;
    SplashData2D flight;
    Tamarind::Inventory::ScriptableInventory handle;
    Tamarind::Inventory::Inventory* inventory = nullptr;
    Transform* vehicle = nullptr;
    GameObject* panel = nullptr;
    InventoryUIDisplayer* row = nullptr;
};

}  // namespace furrow::testing
