/*
 * Registers the farming components together with the fields and methods that can be reached by
 * name. RegisterFarmingTypes does it in one pass: core kit and tween types first, then plants,
 * spawner, patches and farm, with bases placed ahead of the types that inherit from them. The
 * Describe functions do the same for small structs used as field values. The name strings are
 * separate from the C++ members, so renaming a member leaves its registered name as it was.
 */
#include "game/farming/FarmingTypes.h"

#include "engine/animation/Animation.h"
#include "engine/content/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreKitTypes.h"
#include "game/core/PooledParticleSystem.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmDataContainer.h"
#include "game/farming/FarmForcer.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/FarmPatchGraphics.h"
#include "game/farming/FarmPointer.h"
#include "game/farming/FarmState_Empty.h"
#include "game/farming/FarmState_Resting.h"
#include "game/farming/FarmState_Seeded.h"
#include "game/farming/FarmState_Watered.h"
#include "game/farming/Plant.h"
#include "game/farming/PlantForceSetter.h"
#include "game/farming/PlantGraphic_Seeded.h"
#include "game/farming/PlantGraphics.h"
#include "game/farming/PlantGraphics_Unseeded.h"
#include "game/farming/PlantPointer.h"
#include "game/farming/PlantSpawner.h"
#include "game/farming/Scaler.h"
#include "game/produce/ScriptableInventoryItem.h"
#include "game/splash/TweenTypes.h"
#include "game/splash/Tweener_Vector3.h"
#include "game/unlocking/UnlockableHandler.h"

namespace furrow {

// Plant::SetGraphics walks the stages from the last entry, so they have to be listed with falling
// healthThreshold, for example 1.0 and then 0.5.
void Plant::NewPlantState::Describe(StructFields<NewPlantState>& fields) {
    fields.Field("graphics", &NewPlantState::graphics)
        .Field("healthThreshold", &NewPlantState::healthThreshold)
        .Field("scaleRange", &NewPlantState::scaleRange);
}

void GridCells::Describe(StructFields<GridCells>& fields) {
    fields.Field("x", &GridCells::x).Field("y", &GridCells::y).Field("z", &GridCells::z);
}

// Serves both plowedState and flatState; a member added to State needs a line here to be available
// by name.
void FarmPatchGraphics::State::Describe(StructFields<State>& fields) {
    fields.Field("mesh", &State::mesh)
        .Field("model", &State::model)
        .Field("material", &State::material);
}

void RegisterFarmingTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work, so a call that comes back here from one of the nested registrations
    // returns at once.
    done = true;
    RegisterCoreKitTypes();  // the pooled base and the state kit
    RegisterTweenTypes();

    RegisterComponent<ToolTarget>("ToolTarget").Inherit<PooledMonobehaviour>();
    // Current health and the seeded flag are left out as run-time state; Plant::Start sets both
    // back.
    RegisterComponent<Plant>("Plant")
        .Inherit<ToolTarget>()
        .Field("maxHealth", &Plant::maxHealth)
        .Field("autoWaterDuration", &Plant::autoWaterDuration)
        .Field("unseededState", &Plant::unseededState)
        .Field("states", &Plant::states)
        .Field("pivot", &Plant::pivot)
        .Field("graphicAnimation", &Plant::graphicAnimation)
        .Field("colliders", &Plant::colliders)
        .Field("damagedParticlePrefab", &Plant::damagedParticlePrefab)
        .Field("scaler", &Plant::scaler)
        .Method("AutoWater", &Plant::AutoWater)
        .Method("ForceAutoWater", &Plant::ForceAutoWater)
        .Method("Water", &Plant::Water)
        .Method("DelayAppearance", &Plant::DelayAppearance);
    // Has no fields of its own; it is the shared base entry for the unseeded and seeded graphics
    // below.
    RegisterComponent<PlantGraphics>("PlantGraphics");
    RegisterComponent<PlantGraphics_Unseeded>("PlantGraphics_Unseeded")
        .Inherit<PlantGraphics>()
        .Field("localPosOnDisable", &PlantGraphics_Unseeded::localPosOnDisable)
        .Field("onDiableAcationTime", &PlantGraphics_Unseeded::onDiableAcationTime)
        .Field("tweener_Vector3Prefab", &PlantGraphics_Unseeded::tweener_Vector3Prefab);
    RegisterComponent<PlantGraphic_Seeded>("PlantGraphic_Seeded")
        .Inherit<PlantGraphics>()
        .Field("scaler", &PlantGraphic_Seeded::scaler);
    RegisterComponent<PlantPointer>("PlantPointer").Field("plant", &PlantPointer::plant);
    RegisterComponent<PlantForceSetter>("PlantForceSetter")
        .Field("material", &PlantForceSetter::material)
        .Field("key", &PlantForceSetter::key);
    RegisterComponent<Scaler>("Scaler")
        .Field("targetScale", &Scaler::targetScale)
        .Field("duration", &Scaler::duration)
        .Field("easeCurve", &Scaler::easeCurve)
        .Field("tweener_Vector3Prefab", &Scaler::tweener_Vector3Prefab)
        .Method("Scale", &Scaler::Scale);

    using Timing = GridBasedSpawnerBase<Plant>::TimingEnum;
    // Placed ahead of PlantSpawner, whose timing field has this type. NON matches neither Awake
    // nor Start in GridBasedSpawnerBase, so with it SpawnAllPatch has to be called from elsewhere.
    RegisterEnum<Timing>(
        {{"awake", Timing::awake}, {"start", Timing::start}, {"NON", Timing::NON}});
    // The grid settings come from the template base, which has no entry of its own here, so they
    // are listed on PlantSpawner directly.
    RegisterComponent<PlantSpawner>("PlantSpawner")
        .Field("timing", &PlantSpawner::timing)
        .Field("prefabs", &PlantSpawner::prefabs)
        .Field("gridSize", &PlantSpawner::gridSize)
        .Field("offsetRange", &PlantSpawner::offsetRange)
        .Field("minPos", &PlantSpawner::minPos)
        .Field("maxPos", &PlantSpawner::maxPos)
        .Field("delay", &PlantSpawner::delay)
        .Method("SpawnAllPatch", &PlantSpawner::SpawnAllPatch);

    RegisterComponent<FarmPatch>("FarmPatch");
    // farmPatch may be left unset, as Awake then looks for one among the parents. The material
    // copy and the property block are made at run time and stay unlisted.
    RegisterComponent<FarmPatchGraphics>("FarmPatchGraphics")
        .Field("farmPatch", &FarmPatchGraphics::farmPatch)
        .Field("meshFilter", &FarmPatchGraphics::meshFilter)
        .Field("meshRenderer", &FarmPatchGraphics::meshRenderer)
        .Field("plowedState", &FarmPatchGraphics::plowedState)
        .Field("flatState", &FarmPatchGraphics::flatState)
        .Field("seededColor", &FarmPatchGraphics::seededColor)
        .Field("wateredColor", &FarmPatchGraphics::wateredColor)
        .Field("restingColor", &FarmPatchGraphics::restingColor)
        .Field("seededPosition", &FarmPatchGraphics::seededPosition)
        .Field("wateredPosition", &FarmPatchGraphics::wateredPosition);
    // FarmPatchGraphics reaches unlockableHandler through the farm's data, and a missing one
    // counts as locked, so the patch keeps its authored look.
    RegisterComponent<FarmDataContainer>("FarmDataContainer")
        .Field("inventoryItem", &FarmDataContainer::inventoryItem)
        .Field("unlockableHandler", &FarmDataContainer::unlockableHandler)
        .Field("workerPoint", &FarmDataContainer::workerPoint)
        .Field("center", &FarmDataContainer::center)
        .Field("FarmRadious", &FarmDataContainer::FarmRadious);
    RegisterComponent<FarmPointer>("FarmPointer").Field("farm", &FarmPointer::farm);
    RegisterComponent<FarmForcer>("FarmForcer");

    // FarmState is abstract, so this entry serves as a base: it passes toolType on to the four
    // states below.
    RegisterComponent<FarmState>("FarmState")
        .Inherit<Tamarind::FSM::State>()
        .Field("toolType", &FarmState::toolType);
    RegisterComponent<FarmState_Empty>("FarmState_Empty")
        .Inherit<FarmState>()
        .Field("threshold", &FarmState_Empty::threshold);
    // thresholdPassed is not listed because OnEnter clears it. At 0.8 with ten plants, the eighth
    // watered plant sets off the watering of the rest.
    RegisterComponent<FarmState_Seeded>("FarmState_Seeded")
        .Inherit<FarmState>()
        .Field("wateredThreshold", &FarmState_Seeded::wateredThreshold);
    // Only the tuning values appear; cutPlantCount and thresholdPassed belong to one harvest and
    // are reset by the state itself.
    RegisterComponent<FarmState_Watered>("FarmState_Watered")
        .Inherit<FarmState>()
        .Field("cutThreshold", &FarmState_Watered::cutThreshold)
        .Field("dropRequiredPlantCount", &FarmState_Watered::dropRequiredPlantCount)
        .Field("dropCount", &FarmState_Watered::dropCount)
        .Field("dropValue", &FarmState_Watered::dropValue);
    RegisterComponent<FarmState_Resting>("FarmState_Resting")
        .Inherit<FarmState>()
        .Field("duration", &FarmState_Resting::duration);
    // The states find each other through these four references: empty leads to seeded, then
    // watered, then resting, then empty again.
    RegisterComponent<Farm>("Farm")
        .Field("initialState", &Farm::initialState)
        .Field("farmState_Empty", &Farm::farmState_Empty)
        .Field("farmState_Resting", &Farm::farmState_Resting)
        .Field("farmState_Seeded", &Farm::farmState_Seeded)
        .Field("farmState_Watered", &Farm::farmState_Watered)
        .Field("data", &Farm::data)
        .Method("ChangeState", &Farm::ChangeState);
}

}  // namespace furrow
