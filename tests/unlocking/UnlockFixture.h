/*
 * Builds a small level in code and gives the tests direct pointers into it. SetUp prepares the
 * engine, physics, the recording sink and the game values; Start then loads a scene in which the
 * registry, the vehicle and the spots are created in that order. Before Start, vehicle and wallet
 * are null and both lists are empty, so a test calls it before Park, Drive or HeldCash. After that
 * it lets frames pass and compares the wallet with the stored paid amount.
 */
#pragma once
// A headless level with physics and the game values: a hovering vehicle tagged "Player" with a
// cash inventory, and unlock spots built as the level builds them (a pad with its trigger,
// payer and cash area under an inactive part list, a price tag, optionally a lock sign), each
// guarding an inactive object. Design events are recorded, not written anywhere.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "game/GameTypes.h"
#include "game/core/GameResourceManager.h"
#include "game/core/SimpleTrigger.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/unlocking/CashArea.h"
#include "game/unlocking/LockSign.h"
#include "game/unlocking/MoneyPayer.h"
#include "game/unlocking/Unlocker.h"
#include "game/vehicle/VehicleMovement.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class RecordingAnalytics : public AnalyticsSink {
public:
    void DesignEvent(std::string_view name, std::optional<float> value) override {
        events.emplace_back(std::string(name), value);
    }
    std::vector<std::pair<std::string, std::optional<float>>> events;
};

class UnlockTest : public EngineTest {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    // The base comes first because physics and analytics are attached to the engine it provides.
    // Types and values are ready before a scene is loaded.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        Screen::SetSize(540, 960);
        physics = PhysicsSystem::Install(*engine);
        analytics = std::make_shared<RecordingAnalytics>();
        engine->SetAnalytics(analytics);
        cash.id = "cash";
        cash.payingMoneyValueRange = Vector2(1.0f, 10.0f);
        // The curve climbs from 0 to 1 in three seconds and blends the range above: a portion is
        // worth 1 at the start, 1 + 9 × 1/3 = 4 after one second and 10 from the third second on.
        cash.payingCashValueCurve = Curve::Linear(0.0f, 0.0f, 3.0f, 1.0f);
        level.defaultValue = 1;
        capacity.defaultValue = 20;
        LevelNumber::HasJustLeveledUp = false;  // process-wide, like the game's
    }
    void TearDown() override {
        EngineTest::TearDown();
        physics.reset();
    }

    // The key names the objects and the entry in the store, so two spots in one level need
    // different keys.
    struct SpotSpec {
        std::string key = "spot";
        int price = 30;
        int unlockLevel = 1;
        Vector3 at{0.0f};
        std::string previous;  // the name of a spot built before this one
        float coinInterval = 0.1f;
    };
    static SpotSpec Spot(int price, std::string key = "spot") {
        SpotSpec spec;
        spec.price = price;
        spec.key = std::move(key);
        return spec;
    }

    // Loads a scene with the registry, the vehicle and the spots; `extra` adds more.
    void Start(std::vector<SpotSpec> specs, std::function<void(Scene&)> extra = {}) {
        // Start may run twice in one test; clearing drops the pointers from the earlier load and
        // makes index 0 the first new spot again.
        spots.clear();
        guarded.clear();
        LoadScenes({{"level", [=, this](Scene& s) {
                         auto* r = s.CreateObject("Registry")->AddComponent<GameResourceManager>();
                         r->cash = &registeredCash;
                         r->levelNumber = &level;
                         r->playerMaxCapacity = &capacity;
                         r->playerResourceCount = &count;
                         r->playerSpeed = &speed;
                         BuildVehicle(s);
                         for (const SpotSpec& spec : specs) BuildSpot(s, spec);
                         // Runs last, so it can already use vehicle, wallet, spots and guarded.
                         if (extra) extra(s);
                     }}});
    }

    // Without gravity nothing pulls the body off height 0.5, and it cannot turn over. It starts at
    // x = −6 with its near side at −5.5, which is 4 units short of the edge of a pad at the
    // origin.
    void BuildVehicle(Scene& s) {
        GameObject* go = s.CreateObject("Vehicle");
        go->SetTag("Player");
        go->transform()->SetPosition(Vector3(-6.0f, 0.5f, 0.0f));
        auto* body = go->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true, true, true);
        go->AddComponent<BoxCollider>()->SetSize(Vector3(1.0f, 0.5f, 1.0f));
        vehicle = go->AddComponent<VehicleMovement>();
        vehicle->linearSpeed = 4.0f;
        vehicle->angularSpeed = 720.0f;
        wallet = go->AddComponent<Tamarind::Inventory::Inventory>();
    }

    // Guarded and spots each gain one entry per call, so guarded[i] is the object that spots[i]
    // unlocks.
    void BuildSpot(Scene& s, const SpotSpec& spec) {
        GameObject* farm = s.CreateObject("Farm_" + spec.key);
        farm->SetActive(false);
        guarded.push_back(farm);
        GameObject* root = s.CreateObject("Unlock_" + spec.key);
        root->transform()->SetPosition(spec.at);
        auto* u = root->AddComponent<Unlocker>();
        u->data.prefsKey = spec.key;
        u->data.unlockPrice = spec.price;
        u->data.unlockLevel = spec.unlockLevel;
        u->data.rateCurve = Curve::Constant(spec.coinInterval);
        u->cashItemInfo = &cash;
        u->unlockedObject = farm;
        GameObject* parts = s.CreateObject("Visuals");
        parts->transform()->SetParent(root->transform(), false);
        parts->SetActive(false);
        u->myObjects = {Ref<GameObject>(parts)};
        GameObject* pad = s.CreateObject("Pad");
        pad->transform()->SetParent(parts->transform(), false);
        auto* sphere = pad->AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
        sphere->SetRadius(1.5f);
        u->trigger = pad->AddComponent<SimpleTrigger>();
        auto* area = pad->AddComponent<CashArea>();
        area->myLocker = u;
        u->cashArea = area;
        auto* payer = pad->AddComponent<MoneyPayer>();
        payer->cashItemInfo = &cash;
        u->moneyPayer = payer;
        GameObject* tag = s.CreateObject("PriceTag");
        tag->transform()->SetParent(parts->transform(), false);
        u->priceTagObject = tag;
        u->priceText = tag->AddComponent<TextMesh>();
        if (!spec.previous.empty()) {
            // Matches the prefs key of spots already built, so a chained spec must come later in
            // the list than the one it names. With no match the link stays unset, though the sign
            // is still built.
            for (Unlocker* earlier : spots)
                if (earlier->data.prefsKey == spec.previous) u->previouseUnlocker = earlier;
            GameObject* signObject = s.CreateObject("LockSign");
            signObject->transform()->SetParent(root->transform(), false);
            auto* zone = signObject->AddComponent<SphereCollider>();
            zone->SetIsTrigger(true);
            // Wider than the pad's 1.5, so the vehicle can set off the sign without touching the
            // pad: parked 2.5 units away it is inside the one and outside the other.
            zone->SetRadius(4.0f);
            auto* sign = signObject->AddComponent<LockSign>();
            sign->simpleTrigger = signObject->AddComponent<SimpleTrigger>();
            sign->activeHeight = 1.5f;
            GameObject* graphic = s.CreateObject("Graphic");
            graphic->transform()->SetParent(signObject->transform(), false);
            sign->graphic = graphic;
            sign->levelText = graphic->AddComponent<TextMesh>();
            u->lockSign = sign;
        }
        spots.push_back(u);
    }

    // Places the vehicle (standing) at a point on the ground plane of the pads.
    void Park(const Vector3& at) {
        // A direction left from an earlier Drive would carry the vehicle off the spot. Body and
        // transform are both moved so that they agree before the next physics step; the height of
        // the given point is ignored.
        vehicle->MovementDirection = Vector3(0.0f);
        vehicle->MyRigidbody()->SetPosition(Vector3(at.x, 0.5f, at.z));
        vehicle->transform()->SetPosition(Vector3(at.x, 0.5f, at.z));
    }
    void Drive(const Vector3& direction) { vehicle->MovementDirection = direction; }
    // Adding a half rounds to the nearest frame, so 0.35 s gives 21 frames even if the product
    // comes out slightly below 21.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int HeldCash() const { return wallet->GetItemAmount("cash"); }
    static int StoredPaid(const std::string& key = "spot") { return Prefs::GetInt("PaidPrice" + key, 0); }

    std::unique_ptr<PhysicsSystem> physics;
    std::shared_ptr<RecordingAnalytics> analytics;
    InventoryItem_Cash cash;
    furrow::Cash registeredCash;
    LevelNumber level;
    PlayerMaxCapacity capacity;
    PlayerResourceCount count;
    PlayerSpeed speed;
    VehicleMovement* vehicle = nullptr;
    Tamarind::Inventory::Inventory* wallet = nullptr;
    std::vector<Unlocker*> spots;
    std::vector<GameObject*> guarded;
};

}  // namespace furrow::testing
