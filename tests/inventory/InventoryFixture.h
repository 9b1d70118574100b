/*
 * Sets up items, a provider and a player object for the inventory tests and records the player's
 * value changes in events. SetUp fills the items, a test may adjust them, and Start then builds
 * the scene, after which player and storing are valid. The provider and the components point at
 * members of the fixture, so these have to stay alive as long as the scene uses them.
 */
#pragma once
// A headless engine and the player's inventory as a level has it: the inventory, its storing
// manager and its connector on one object, over a provider listing cash (default 50) then
// wheat (default 0).
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "game/GameTypes.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/InventoryItem_Wheat.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/PlayerInventoryStoringManager.h"
#include "game/produce/ScriptableInventoryConnector.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

// One recorded value change. Equality covers all four fields, including which origin transform was
// passed.
struct ChangeEvent {
    std::string name;
    int oldValue;
    int newValue;
    Transform* origin;
    friend bool operator==(const ChangeEvent&, const ChangeEvent&) = default;
};

// The origin is not printed, so two events that differ in it alone look the same in a failure
// message.
inline std::ostream& operator<<(std::ostream& os, const ChangeEvent& e) {
    return os << "(" << e.name << ", " << e.oldValue << ", " << e.newValue << ")";
}

class InventoryTest : public EngineTest {
public:
    static constexpr const char* kKey = "PlayerInventory";

    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        cash.id = "cash";
        cash.defaultValue = 50;
        wheat.id = "wheat";
        provider.scriptableItems = {&cash, &wheat};
    }

    // Builds and starts the scene. `before` adds objects ahead of the player's in the hierarchy.
    void Start(bool saveOnChanges = true, std::function<void(Scene&)> before = {}) {
        // The builder holds copies of before and saveOnChanges, so it does not depend on Start's
        // arguments staying alive.
        LoadScenes({{"level", [=, this](Scene& s) {
                         if (before) before(s);
                         GameObject* go = s.CreateObject("Player");
                         player = go->AddComponent<PlayerInventory>();
                         player->inventoryItemProvider = &provider;
                         // Subscribed while the scene is being built, so changes during start-up
                         // can be recorded too; a test that wants just its own changes clears
                         // events after Start. The number in the key keeps this handler apart from
                         // others tagged with the same fixture.
                         player->ItemValueChangedEvent.Add(
                             DelegateKey::Tagged(this, 1),
                             [this](const std::string& n, int o, int v, Transform* t) {
                                 events.push_back({n, o, v, t});
                             });
                         storing = go->AddComponent<PlayerInventoryStoringManager>();
                         storing->inventoryPrefsKey = kKey;
                         storing->saveOnInventoryChanges = saveOnChanges;
                         auto* connector =
                             go->AddComponent<Tamarind::Inventory::ScriptableInventoryConnector>();
                         connector->scriptableInventory = &handle;
                     }}});
    }

    std::string Stored() const { return Prefs::GetString(kKey, "<none>"); }

    InventoryItem_Cash cash;
    InventoryItem_Wheat wheat;
    InventoryItemProvider provider;
    Tamarind::Inventory::ScriptableInventory handle;
    PlayerInventory* player = nullptr;
    PlayerInventoryStoringManager* storing = nullptr;
    std::vector<ChangeEvent> events;
};

}  // namespace furrow::testing
