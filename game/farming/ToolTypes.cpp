/*
 * Tells the content system the names of the tool kinds, the tools and the components that equip
 * them, and which member each named field fills. The farming and trigger types are registered
 * first, then the kind enum and its asset, then the Tool base and the tools that inherit its
 * fields. The strings are the names content uses, so changing one breaks content that still
 * carries the old name.
 */
#include "game/farming/ToolTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/core/PooledParticleSystem.h"
#include "game/core/TriggerTypes.h"
#include "game/farming/FarmingTypes.h"
#include "game/farming/Tool.h"
#include "game/farming/ToolManager.h"
#include "game/farming/ToolSelector.h"
#include "game/farming/ToolTypeEnum.h"
#include "game/farming/Tool_Harvester.h"
#include "game/farming/Tool_Seeder.h"
#include "game/farming/Tool_Waterer.h"

namespace furrow {

void RegisterToolTypes() {
    static bool done = false;
    if (done) return;
    // Set before the nested registrations, so that a call back into this function from them would
    // return at once.
    done = true;
    RegisterFarmingTypes();
    RegisterTriggerTypes();

    RegisterEnum<ToolType>({{"Harvester", ToolType::Harvester},
                            {"Seeder", ToolType::Seeder},
                            {"Waterer", ToolType::Waterer}});
    RegisterAsset<ToolTypeEnum>("ToolTypeEnum").Field("toolType", &ToolTypeEnum::toolType);

    // Tool has pure virtual methods and cannot be created itself; it is listed for its fields,
    // which the three tools below take over through Inherit. The names "type" and "kind" both fill
    // the same member.
    RegisterComponent<Tool>("Tool")
        .Field("type", &Tool::type)
        // Content names a component's class with "type", so the tool's kind is written "kind".
        .Field("kind", &Tool::type)
        .Field("interval", &Tool::interval)
        .Field("plantsLayer", &Tool::plantsLayer)
        .Field("maxToolCapacity", &Tool::maxToolCapacity)
        .Field("toolRadious", &Tool::toolRadious);
    RegisterComponent<Tool_Seeder>("Tool_Seeder")
        .Inherit<Tool>()
        .Field("particles", &Tool_Seeder::particles)
        .Field("capsulStartPoint", &Tool_Seeder::capsulStartPoint)
        .Field("capsulEndPoint", &Tool_Seeder::capsulEndPoint);
    // Needs one position, the centre of its query sphere, where the other two tools need both ends
    // of a capsule; the radius is the inherited toolRadious in each case.
    RegisterComponent<Tool_Waterer>("Tool_Waterer")
        .Inherit<Tool>()
        .Field("waterAmount", &Tool_Waterer::waterAmount)
        .Field("particleHolders", &Tool_Waterer::particleHolders)
        .Field("waterParticlePrefab", &Tool_Waterer::waterParticlePrefab)
        .Field("sphereCastPos", &Tool_Waterer::sphereCastPos);
    RegisterComponent<Tool_Harvester>("Tool_Harvester")
        .Inherit<Tool>()
        .Field("damage", &Tool_Harvester::damage)
        .Field("capsulStartPoint", &Tool_Harvester::capsulStartPoint)
        .Field("capsulEndPoint", &Tool_Harvester::capsulEndPoint);
    // Has no fields to fill: the equipped tool is run-time state, set through SetEquippedTool.
    RegisterComponent<ToolManager>("ToolManager");
    RegisterComponent<ToolSelector>("ToolSelector")
        .Field("tools", &ToolSelector::tools)
        .Field("onTriggerEnterListener", &ToolSelector::onTriggerEnterListener)
        .Field("onTriggerExitListener", &ToolSelector::onTriggerExitListener)
        .Field("onTriggerStayListener", &ToolSelector::onTriggerStayListener);
}

}  // namespace furrow
