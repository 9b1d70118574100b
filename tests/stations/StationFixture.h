/*
 * Builds the scene that the sell station tests share, along with the helpers that read it. SetUp
 * prepares the engine, physics, stored values and player before the test body runs. BuildStation
 * is a separate call, so a test can change infos, multiplier or betweenPurchases first; later
 * changes to them no longer reach the station. A test then places sellers with Drive, lets time
 * pass with Frames or Seconds, and reads the outcome through Wheat, Cash, HeavyClicks and the
 * component pointers.
 */
#pragma once
// A sell station at the origin (trigger radius 2, with its ring and shock wave) that buys wheat
// (bundle 1, reward 2 cash) and carrot (bundle 1, reward 3), the player's vehicle parked far
// away on the "Player" layer, and the stored game values. Frames are 1/60 s; Drive moves a
// seller on or off the station.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/audio/VibrationManager.h"
#include "game/core/GameResourceManager.h"
#include "game/core/GameResources.h"
#include "game/core/Pool.h"
#include "game/core/SimpleTrigger.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ScriptableInventory.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/produce/WorkerInventory.h"
#include "game/splash/Tweener_Float.h"
#include "game/stations/SellStation.h"
#include "game/stations/SellStationActivator.h"
#include "game/stations/StationVisual_Standard.h"
#include "game/unlocking/ResourcePurchaser.h"
#include "inventory/RecordingVibratorBridge.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

// Both the default layer of Seller and the only bit in the station's mask, so a seller made
// without a layer argument is one the station accepts.
constexpr int kPlayerLayer = 7;
// Half a second is 30 frames; the tests state their waits relative to it.
constexpr float kActivation = 0.5f;
// 30 units out, well beyond the trigger radius of 2 plus the seller's own radius of 0.5.
const Vector3 kAway{30.0f, 0.0f, 0.0f};

class StationTest : public EngineTest {
public:
    // The base runs first because the physics system is installed on the engine it provides. Items
    // get their ids here, before any station uses them.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        Pool::InitPool();
        physics = PhysicsSystem::Install(*engine);
        MonetizationTools::VibrationManager::UseBridge(phone);
        GameObject::Create("Haptics")->AddComponent<MonetizationTools::VibrationManager>();
        cash.id = "cash";
        wheat.id = "wheat";
        carrot.id = "carrot";

        // Written before the registry below is activated, so the stored numbers are already in
        // place when it starts.
        Prefs::SetInt("PlayerMaxCapacity", 100);
        Prefs::SetInt("PlayerResourceCount", 0);
        GameObject* values = GameObject::Create("GameValues");
        // Kept inactive until both value pointers are set, so the registry never runs active with
        // a missing one.
        values->SetActive(false);
        auto* registry = values->AddComponent<GameResourceManager>();
        registry->playerMaxCapacity = &capacity;
        registry->playerResourceCount = &carried;
        values->SetActive(true);

        player = Seller<PlayerInventory>("Vehicle");
        handle.SetConnectedInventory(player);
        player->ItemValueChangedEvent.Add(
            DelegateKey::Tagged(this, 1),
            [this](const std::string& name, int oldValue, int newValue, Transform* origin) {
                // Only cash changes are recorded, each with the transform it was reported to come
                // from; selling wheat also changes the inventory and would mix in.
                if (name == "cash") cashOrigins.push_back(origin);
                (void)oldValue;
                (void)newValue;
            });
    }
    // The engine goes down while physics and the phone bridge still exist; only afterwards are
    // they released.
    void TearDown() override {
        EngineTest::TearDown();
        physics.reset();
        MonetizationTools::VibrationManager::UseBridge(nullptr);
    }

    // A kinematic body with a small sphere and an inventory of type T, parked away.
    template <class T>
    T* Seller(const char* name, int layer = kPlayerLayer) {
        // Position, body and collider are set up before the inventory is added, so T finds them on
        // its object. A layer other than kPlayerLayer makes a seller that the station must ignore.
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(kAway);
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        return go->AddComponent<T>();
    }

    // The station; its purchaser's multiplier and the wait between purchases are constants
    // unless a test sets them before building.
    void BuildStation() {
        // The template lives in the prototype scene, apart from the objects under test, and serves
        // the visual as its prefab.
        GameObject* tweenerTemplate = world().PrototypeScene().CreateObject("Tweener_Float");
        tweenerPrefab = tweenerTemplate->AddComponent<Tweener_Float>();

        GameObject* root = GameObject::Create("SellStation");
        // The root stays inactive while its parts are created and wired together, and is activated
        // only once every reference is set.
        root->SetActive(false);
        GameObject* triggerObject = GameObject::Create("Trigger");
        triggerObject->transform()->SetParent(root->transform(), false);
        auto* sphere = triggerObject->AddComponent<SphereCollider>();
        sphere->SetRadius(2.0f);
        sphere->SetIsTrigger(true);
        auto* trigger = triggerObject->AddComponent<SimpleTrigger>();

        GameObject* wave = GameObject::Create("ShockWave");
        // Starts hidden, so a test that finds it active knows that a seller's arrival switched it
        // on.
        wave->SetActive(false);
        wave->transform()->SetParent(root->transform(), false);
        shockWave = wave->AddComponent<ParticleSystem>();
        shockWave->duration = 0.3f;

        GameObject* ring = GameObject::Create("Ring");
        ring->transform()->SetParent(root->transform(), false);
        fill = ring->AddComponent<Image>();
        fill->filled = true;
        // Deliberately not 0: a test that reads 0 right after building proves that the station
        // itself emptied the ring.
        fill->SetFillAmount(0.7f);

        purchaser = root->AddComponent<ResourcePurchaser>();
        purchaser->playerInventory = &handle;
        purchaser->purchaseInfos = infos;
        purchaser->purchaseCountMultiplierCurve = multiplier;
        station = root->AddComponent<SellStation>();
        station->activationTime = kActivation;
        station->_value = purchaser;
        visual = root->AddComponent<StationVisual_Standard>();
        visual->fillBar = fill;
        visual->tweener_FloatPrefab = tweenerPrefab;
        visual->shockWaveParticle = shockWave;
        activator = root->AddComponent<SellStationActivator>();
        activator->simpleTrigger = trigger;
        activator->station = station;
        activator->stationVisual = visual;
        // One bit per layer: 1u << 7 is 128, which admits layer 7 alone.
        activator->layer = LayerMask{1u << kPlayerLayer};
        activator->timeBetweenPurchases = betweenPurchases;
        root->SetActive(true);
        // One frame lets the activated components start before the test acts.
        Frames(1);
    }

    // Only moves the transform. The station notices on later frames, which is why tests run a
    // couple of them before checking the visitor count.
    static void Drive(Component* seller, const Vector3& to) {
        seller->transform()->SetPosition(to);
    }
    // Adding 0.5 rounds to the nearest frame, so a product that float error leaves just under a
    // whole number does not lose one: 0.4 s gives 24 frames. Meant for non-negative times.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int Cash() const { return player->GetItemAmount("cash"); }
    // Without an argument, or with null, it counts the player's wheat.
    int Wheat(const Tamarind::Inventory::Inventory* i = nullptr) const {
        return (i ? i : player)->GetItemAmount("wheat");
    }

    // Vibrations asked for; a heavy click records as "predefined 5".
    size_t HeavyClicks() const {
        return static_cast<size_t>(std::count(phone->vibrations.begin(), phone->vibrations.end(),
                                              std::string("predefined 5")));
    }

    std::unique_ptr<PhysicsSystem> physics;
    // Shared with the vibration manager; the fixture keeps its own reference to read what was
    // recorded.
    std::shared_ptr<RecordingVibratorBridge> phone = std::make_shared<RecordingVibratorBridge>();
    // The purchase infos and the station hold pointers to these, so they have to live as long as
    // the fixture.
    ScriptableInventoryItem cash, wheat, carrot;
    PlayerMaxCapacity capacity;
    PlayerResourceCount carried;
    Tamarind::Inventory::ScriptableInventory handle;
    // With the constant multiplier of 1, each wheat purchase takes one and pays 2 cash: 3 wheat
    // become 2 wheat and 2 cash after the first.
    std::vector<ResourcePurchaser::PurchaseInfo> infos{{&wheat, 1, &cash, 2},
                                                       {&carrot, 1, &cash, 3}};
    // Scales the bundle by the running purchase count. A line from 1 at count 0 to 3 at count 4
    // sells 12 wheat as 1, 2, 2, 2, 3 and then the 2 that remain.
    Curve multiplier = Curve::Constant(1.0f);
    // 0.25 s is 15 frames between one purchase and the next.
    Curve betweenPurchases = Curve::Constant(0.25f);

    // Set by SetUp; the component pointers below stay null until BuildStation has run. The scene
    // objects hold these components, and the fixture does not delete them.
    PlayerInventory* player = nullptr;
    std::vector<Transform*> cashOrigins;
    Tweener_Float* tweenerPrefab = nullptr;
    ParticleSystem* shockWave = nullptr;
    Image* fill = nullptr;
    ResourcePurchaser* purchaser = nullptr;
    SellStation* station = nullptr;
    StationVisual_Standard* visual = nullptr;
    SellStationActivator* activator = nullptr;
};

}  // namespace furrow::testing
