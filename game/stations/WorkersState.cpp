/*
 * Builds a JSON list of the farm workers by visiting the game objects in play and skipping those
 * without a Worker component. One lambda turns a worker into an entry, naming the state by the
 * runtime type of its current state object and the tool by what its tool manager has equipped. A
 * state, tool or farm that cannot be found becomes null, so the entry keeps the same keys.
 */
#include "game/stations/WorkersState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Pool.h"
#include "game/farming/Farm.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/stations/Worker.h"
#include "game/stations/WorkerState_Disabled.h"
#include "game/stations/WorkerState_Harvesting.h"
#include "game/stations/WorkerState_Idle.h"
#include "game/stations/WorkerState_Seeding.h"
#include "game/stations/WorkerState_Watering.h"

namespace furrow {

nlohmann::ordered_json WorkersState(const World& world) {
    using json = nlohmann::ordered_json;
    json workers = json::array();
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        auto* w = go->GetComponent<Worker>();
        if (!w) return true;
        WorkerState* s = w->CurrentState();
        // A dynamic_cast of a null pointer gives null, so a worker with no current state falls
        // through to nullptr, as does one whose state is of another type.
        const char* state = dynamic_cast<WorkerState_Disabled*>(s)     ? "disabled"
                            : dynamic_cast<WorkerState_Idle*>(s)       ? "idle"
                            : dynamic_cast<WorkerState_Seeding*>(s)    ? "seeding"
                            : dynamic_cast<WorkerState_Watering*>(s)   ? "watering"
                            : dynamic_cast<WorkerState_Harvesting*>(s) ? "harvesting"
                                                                       : nullptr;
        json tool = nullptr;
        if (ToolManager* tools = w->GetToolManager())
            if (Tool* t = tools->EquippedTool(); t && t->Type()) {
                // The enum's value is the index, so the names must stay in the enum's order and a
                // new tool type needs a name here; value 1 gives "seeder".
                static const char* kTools[] = {"harvester", "seeder", "waterer"};
                tool = kTools[static_cast<int>(t->Type()->Type())];
            }
        // A worker under a farm still locked has not looked its farm up yet.
        const Farm* farm = w->GetFarm() ? w->GetFarm() : go->GetComponentInParent<Farm>();
        const Vector3 p = go->transform()->Position();
        // Both arms of a conditional are wrapped in json because they need one common type.
        workers.push_back({{"name", go->Name()},
                           {"farm", farm ? json(farm->gameObject()->Name()) : json(nullptr)},
                           {"hired", w->HasActivated},
                           {"state", state ? json(state) : json(nullptr)},
                           {"tool", tool},
                           {"position", json::array({p.x, p.y, p.z})}});
        return true;
    });
    return workers;
}

}  // namespace furrow
