/*
 * Builds two JSON snapshots for the state dump. One walks the objects in play and turns each
 * picker worker into a record of what it is doing, where it is and what it carries; the other
 * copies the global produce counters together with the number of units now lying on farms. Both
 * only read game state, and the ordered JSON type keeps the keys in the order written here.
 */
#include "game/stations/PickersState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Pool.h"
#include "game/farming/Farm.h"
#include "game/produce/CartManager.h"
#include "game/produce/Inventory.h"
#include "game/produce/ProduceLedger.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/stations/WorkerPickerState_GoToFarm.h"
#include "game/stations/WorkerPickerState_Idle.h"
#include "game/stations/WorkerPickerState_Pick.h"
#include "game/stations/WorkerPickerState_SellResources.h"
#include "game/stations/Worker_Picker.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

nlohmann::ordered_json PickersState(const World& world) {
    using json = nlohmann::ordered_json;
    // Created as an array explicitly, so a world without pickers gives [] and not null.
    json pickers = json::array();
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        const auto* w = go->GetComponent<Worker_Picker>();
        if (!w) return true;
        WorkerPickerState* s = w->CurrentState();
        const bool active = go->ActiveInHierarchy();
        // Inactivity takes precedence over the state: a picker put away while picking reads
        // "inactive", not "pick". An active one with no current state, or with a state of another
        // type, gives null.
        const char* state = !active ? "inactive"
                            : dynamic_cast<WorkerPickerState_Idle*>(s)          ? "idle"
                            : dynamic_cast<WorkerPickerState_GoToFarm*>(s)      ? "goToFarm"
                            : dynamic_cast<WorkerPickerState_Pick*>(s)          ? "pick"
                            : dynamic_cast<WorkerPickerState_SellResources*>(s) ? "sell"
                                                                                : nullptr;
        // Starts as an empty object, so a picker without an inventory shows {}. Zero counts are
        // left out: 3 of one item and 0 of another give a single key.
        json items = json::object();
        if (const auto* inventory = w->myInventory.Get())
            for (const auto& [name, count] : inventory->InventoryItems())
                if (count != 0) items[name] = count;
        // The target may be unset; the record then holds null for the farm.
        const Farm* farm = w->TargetFarm.Get();
        const Vector3 p = go->transform()->Position();
        const CartManager* carts = w->GetCartManager();
        pickers.push_back(
            {{"index", w->workerIndex},
             {"bought", UpgradePageHandler::CheckForWorkerAvailability(w->workerIndex)},
             {"state", state ? json(state) : json(nullptr)},
             {"farm", farm ? json(farm->gameObject()->Name()) : json(nullptr)},
             {"carried", w->CarriedCount()},
             {"position", json::array({p.x, p.y, p.z})},
             {"name", go->Name()},
             {"active", active},
             {"moving", active && w->CanMove},
             {"items", items},
             {"carts", carts ? carts->Carts().size() : 0}});
        return true;
    });
    return pickers;
}

// Takes no world because the counters are static. All but "lying" come from the ledger; that one
// is the farms' own current count.
nlohmann::ordered_json ProduceState() {
    return {{"dropped", ProduceLedger::dropped},
            {"collectedByPlayer", ProduceLedger::collectedByPlayer},
            {"collectedByPickers", ProduceLedger::collectedByPickers},
            {"vanished", ProduceLedger::vanished},
            {"lost", ProduceLedger::lost},
            {"lying", Farm::AllResourceOnAllFarmsCount},
            {"unloadedAtSilo", ProduceLedger::unloadedAtSilo},
            {"handedFromSilo", ProduceLedger::handedFromSilo}};
}

}  // namespace furrow
