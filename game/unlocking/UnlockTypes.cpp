/*
 * Ties the unlock components to the text names under which their editor fields and callable
 * methods are found. One function registers them all in a single pass, and a static flag turns
 * each later call into a no-op. A member left out of these chains is not reachable by name through
 * them, so a new editor field needs its own entry here.
 */
#include "game/unlocking/UnlockTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/unlocking/CashArea.h"
#include "game/unlocking/LockSign.h"
#include "game/unlocking/MoneyPayer.h"
#include "game/unlocking/UnlockableHandler.h"
#include "game/unlocking/Unlocker.h"
#include "game/farming/FarmDataContainer.h"
#include "game/vehicle/PlayerProvider.h"
#include "game/vehicle/VehicleMovement.h"

namespace furrow {

void RegisterUnlockTypes() {
    // The flag is set before the first registration, so even a call made while this one is still
    // running returns at once. It is a plain bool with no locking, which suits calls from one
    // thread.
    static bool done = false;
    if (done) return;
    done = true;
    // The base is registered ahead of Unlocker, whose entry names it in Inherit, so the shared
    // data field is listed just once.
    RegisterComponent<UnlockReporter>("UnlockReporter").Field("data", &UnlockReporter::data);
    RegisterComponent<Unlocker>("Unlocker")
        .Inherit<UnlockReporter>()
        .Field("cashItemInfo", &Unlocker::cashItemInfo)
        .Field("moneyPayer", &Unlocker::moneyPayer)
        .Field("unlockSound", &Unlocker::unlockSound)
        .Field("previouseUnlocker", &Unlocker::previouseUnlocker)
        .Field("myObjects", &Unlocker::myObjects)
        .Field("unlockedObject", &Unlocker::unlockedObject)
        .Field("trigger", &Unlocker::trigger)
        .Field("cashArea", &Unlocker::cashArea)
        .Field("priceTagObject", &Unlocker::priceTagObject)
        .Field("priceText", &Unlocker::priceText)
        .Field("lockSign", &Unlocker::lockSign)
        .Field("iconPreview", &Unlocker::iconPreview)
        .Field("freeInOlderSaves", &Unlocker::freeInOlderSaves)
        .Method("Show", &Unlocker::Show)
        .Method("OnUnlockAnimDone", &Unlocker::OnUnlockAnimDone);
    // farmDataContainer has no entry here: the handler's Awake looks for one among its children
    // when the reference is empty.
    RegisterComponent<UnlockableHandler>("UnlockableHandler")
        .Field("unlocker", &UnlockableHandler::unlocker)
        .Field("nextUnlocker", &UnlockableHandler::nextUnlocker)
        .Field("playerProvider", &UnlockableHandler::playerProvider)
        .Field("lvlSplashData", &UnlockableHandler::lvlSplashData)
        .Field("levelSplashObjectPrefab", &UnlockableHandler::levelSplashObjectPrefab)
        .Field("nextUnlockerDelay", &UnlockableHandler::nextUnlockerDelay)
        .Field("nextUnlockerLookTime", &UnlockableHandler::nextUnlockerLookTime);
    RegisterComponent<MoneyPayer>("MoneyPayer")
        .Field("cashItemInfo", &MoneyPayer::cashItemInfo)
        .Field("cashSplashPosData", &MoneyPayer::cashSplashPosData)
        .Field("coinSound", &MoneyPayer::coinSound)
        .Field("cashSplashRotData", &MoneyPayer::cashSplashRotData)
        .Field("cashSplashScaleData", &MoneyPayer::cashSplashScaleData);
    // The methods are listed beside the fields so that they can be called by name, as an animation
    // event does; renaming one in C++ leaves its string here unchanged.
    RegisterComponent<CashArea>("CashArea")
        .Field("myAnimation", &CashArea::myAnimation)
        .Field("myLocker", &CashArea::myLocker)
        .Method("OnEnteredCashArea", &CashArea::OnEnteredCashArea)
        .Method("OnExitCashArea", &CashArea::OnExitCashArea)
        .Method("PlayShrinkAnim", &CashArea::PlayShrinkAnim)
        .Method("OnBackToIdleAnimEnd", &CashArea::OnBackToIdleAnimEnd)
        .Method("OnCashAreaShrinked", &CashArea::OnCashAreaShrinked);
    RegisterComponent<LockSign>("LockSign")
        .Field("graphic", &LockSign::graphic)
        .Field("levelText", &LockSign::levelText)
        .Field("simpleTrigger", &LockSign::simpleTrigger)
        .Field("activeHeight", &LockSign::activeHeight)
        .Field("posCurve", &LockSign::posCurve)
        .Field("extraHeightCurve", &LockSign::extraHeightCurve)
        .Field("tweener_Vector3Prefab", &LockSign::tweener_Vector3Prefab);
}

}  // namespace furrow
