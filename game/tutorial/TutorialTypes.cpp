/*
 * Registers the tutorial's component and asset types by name, together with the fields that can be
 * set from outside the code. The core kit types go first, then the hand, the step settings, the
 * drawer and the manager, and last the steps themselves. Among the steps a base is registered
 * ahead of the types that inherit from it, so shared fields are listed once on the base. State
 * that is worked out while the game runs is left out of the lists.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/CoreKitTypes.h"
#include "game/tutorial/HandTutorial.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/Tutorial_FocusOnThirdFarm.h"
#include "game/tutorial/Tutorial_HarvestFirstFarm.h"
#include "game/tutorial/Tutorial_SeedFirstFarm.h"
#include "game/tutorial/Tutorial_SellResources.h"
#include "game/tutorial/Tutorial_UnlockFirstFarm.h"
#include "game/tutorial/Tutorial_UnlockSecondFarm.h"
#include "game/tutorial/Tutorial_Upgrade.h"
#include "game/tutorial/Tutorial_WaterFirstFarm.h"
#include "game/tutorial/Tutorial_WorkerSilo.h"

namespace furrow {

void RegisterTutorialTypes() {
    // The flag makes repeated calls harmless: the first call registers everything and later ones
    // return at once. It is set before the work begins, so a call arriving during registration
    // would return too.
    static bool done = false;
    if (done) return;
    done = true;
    RegisterCoreKitTypes();
    RegisterComponent<HandTutorial>("HandTutorial").Inherit<PooledMonobehaviour>();

    // targetIndex and the cached preferences key are not listed, because the first is reset by the
    // step's wrapper and the second is derived from key. The strings are separate from the member
    // names, so renaming a member such as reachRadious does not rename its field.
    RegisterAsset<TutorialHelper>("TutorialHelper")
        .Field("key", &TutorialHelper::key)
        .Field("arrowActive", &TutorialHelper::arrowActive)
        .Field("areaActive", &TutorialHelper::areaActive)
        .Field("pointerArrowActive", &TutorialHelper::pointerArrowActive)
        .Field("originOffset", &TutorialHelper::originOffset)
        .Field("targetOffset", &TutorialHelper::targetOffset)
        .Field("tutorialAreaRotation", &TutorialHelper::tutorialAreaRotation)
        .Field("arrowObjectOffset", &TutorialHelper::arrowObjectOffset)
        .Field("areaObjectOffset", &TutorialHelper::areaObjectOffset)
        .Field("pointerAreaSize", &TutorialHelper::pointerAreaSize)
        .Field("reachRadious", &TutorialHelper::reachRadious);
    // The helper, origin and target are absent because the running step passes them in, and
    // isDrawingValid because ShowPointer switches it on.
    RegisterComponent<TutorialDrawer>("TutorialDrawer")
        .Field("arrowLine", &TutorialDrawer::arrowLine)
        .Field("areaObject", &TutorialDrawer::areaObject)
        .Field("arrowPointerObject", &TutorialDrawer::arrowPointerObject)
        .Field("areaOutline", &TutorialDrawer::areaOutline);
    // tutorialSteps is an ordered list: the manager plays the first entry whose flag is still set,
    // so the order here in the content is the order of play.
    RegisterComponent<TutorialManager>("TutorialManager")
        .Field("tutorialPrefsKey", &TutorialManager::tutorialPrefsKey)
        .Field("tutorialDrawer", &TutorialManager::tutorialDrawer)
        .Field("disable", &TutorialManager::disable)
        .Field("tutorialSteps", &TutorialManager::tutorialSteps);

    // TutorialBase is abstract, since TutorialProcess is pure virtual, so this entry serves to
    // give the steps below their common fields. currentTarget is not among them: the wrapper sets
    // it from the first of targestTr.
    RegisterComponent<TutorialBase>("TutorialBase")
        .Field("myHelper", &TutorialBase::myHelper)
        .Field("originTr", &TutorialBase::originTr)
        .Field("targestTr", &TutorialBase::targestTr);
    RegisterComponent<Tutorial_UnlockFirstFarm>("Tutorial_UnlockFirstFarm")
        .Inherit<TutorialBase>()
        .Field("firstFarmUnlocker", &Tutorial_UnlockFirstFarm::firstFarmUnlocker);
    RegisterComponent<Tutorial_UnlockSecondFarm>("Tutorial_UnlockSecondFarm")
        .Inherit<TutorialBase>()
        .Field("secondFarmUnlocker", &Tutorial_UnlockSecondFarm::secondFarmUnlocker);
    // An intermediate base for the seeding and watering steps, which take firstFarm from here and
    // add no fields of their own.
    RegisterComponent<Tutorial_FarmPatches>("Tutorial_FarmPatches")
        .Inherit<TutorialBase>()
        .Field("firstFarm", &Tutorial_FarmPatches::firstFarm);
    RegisterComponent<Tutorial_SeedFirstFarm>("Tutorial_SeedFirstFarm").Inherit<Tutorial_FarmPatches>();
    RegisterComponent<Tutorial_WaterFirstFarm>("Tutorial_WaterFirstFarm").Inherit<Tutorial_FarmPatches>();
    // This step inherits from TutorialBase directly, not from Tutorial_FarmPatches, so it has to
    // list its own firstFarm.
    RegisterComponent<Tutorial_HarvestFirstFarm>("Tutorial_HarvestFirstFarm")
        .Inherit<TutorialBase>()
        .Field("firstFarm", &Tutorial_HarvestFirstFarm::firstFarm)
        .Field("shouldResourceBeFull", &Tutorial_HarvestFirstFarm::shouldResourceBeFull);
    RegisterComponent<Tutorial_SellResources>("Tutorial_SellResources").Inherit<TutorialBase>();
    RegisterComponent<Tutorial_Upgrade>("Tutorial_Upgrade")
        .Inherit<TutorialBase>()
        .Field("cash", &Tutorial_Upgrade::cash)
        .Field("playerInventory", &Tutorial_Upgrade::playerInventory)
        .Field("requiredCash", &Tutorial_Upgrade::requiredCash);
    // The field string repeats the member's spelling, thirdFsrmUnlocker; changing one does not
    // change the other.
    RegisterComponent<Tutorial_FocusOnThirdFarm>("Tutorial_FocusOnThirdFarm")
        .Inherit<TutorialBase>()
        .Field("playerMovement", &Tutorial_FocusOnThirdFarm::playerMovement)
        .Field("thirdFsrmUnlocker", &Tutorial_FocusOnThirdFarm::thirdFsrmUnlocker)
        .Field("thirdFarmTarget", &Tutorial_FocusOnThirdFarm::thirdFarmTarget)
        .Field("cash", &Tutorial_FocusOnThirdFarm::cash)
        .Field("playerInventory", &Tutorial_FocusOnThirdFarm::playerInventory)
        .Field("requiredCash", &Tutorial_FocusOnThirdFarm::requiredCash)
        .Field("focusDelay", &Tutorial_FocusOnThirdFarm::focusDelay)
        .Field("focusTime", &Tutorial_FocusOnThirdFarm::focusTime);
    // Also the base of the next two steps, so a field added here reaches all three worker steps.
    RegisterComponent<Tutorial_Farm1Worker>("Tutorial_Farm1Worker")
        .Inherit<TutorialBase>()
        .Field("cash", &Tutorial_Farm1Worker::cash)
        .Field("playerInventory", &Tutorial_Farm1Worker::playerInventory)
        .Field("farmWorkerStation", &Tutorial_Farm1Worker::farmWorkerStation)
        .Field("targetFarmUnlocker", &Tutorial_Farm1Worker::targetFarmUnlocker)
        .Field("reqCash", &Tutorial_Farm1Worker::reqCash)
        .Field("delay", &Tutorial_Farm1Worker::delay);
    RegisterComponent<Tutorial_Farm2Worker>("Tutorial_Farm2Worker").Inherit<Tutorial_Farm1Worker>();
    RegisterComponent<Tutorial_Farm3Worker>("Tutorial_Farm3Worker").Inherit<Tutorial_Farm1Worker>();
    // Two of its fields are named after the farm 2 and farm 3 worker steps registered just above.
    RegisterComponent<Tutorial_WorkerSilo>("Tutorial_WorkerSilo")
        .Inherit<TutorialBase>()
        .Field("siloInventory", &Tutorial_WorkerSilo::siloInventory)
        .Field("tutorial_Farm2Worker", &Tutorial_WorkerSilo::tutorial_Farm2Worker)
        .Field("tutorial_Farm3Worker", &Tutorial_WorkerSilo::tutorial_Farm3Worker)
        .Field("requiredItems", &Tutorial_WorkerSilo::requiredItems);
}

}  // namespace furrow
