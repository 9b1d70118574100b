/*
 * Registers the assets and components of the resource kit by name, each with the fields that can
 * be set by name. Every field or method string here repeats its C++ member's name, but the two are
 * separate: renaming a member does not change its string. State that a component works out while
 * running is left out for the types whose code can be read beside this one, such as pack lists,
 * cached bytes and displayed counts. One call does all the work, and later calls return at once.
 */
#include "game/resources/ResourceKitTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/ui/SpriteFieldTraits.h"
#include "game/produce/ResourcePickup.h"
#include "game/resources/ActionTrigger.h"
#include "game/resources/FlyingObject.h"
#include "game/resources/FlyingResource.h"
#include "game/resources/GuidComponent.h"
#include "game/resources/IDProvider.h"
#include "game/resources/InventoryResourceCarrier.h"
#include "game/resources/ResourceInfoDatabase.h"
#include "game/resources/ResourceManager.h"
#include "game/resources/ResourcesDisplayer.h"
#include "game/ui/HealthBarOnLoss.h"
#include "game/ui/HealthIndicatorManager.h"
#include "game/ui/LevelProgress_Circle.h"
#include "game/unlocking/Unlockable.h"

namespace furrow {

void RegisterResourceKitTypes() {
    // Lives for the whole run, so a second caller registers nothing twice.
    static bool done = false;
    if (done) return;
    done = true;

    // The id is the text that GetSerializable writes and FindById looks for, and also the item
    // name in an inventory. highlightedIcon may stay empty, in which case HighlightedIcon() gives
    // the plain icon.
    RegisterAsset<ResourceInfo>("ResourceInfo")
        .Field("id", &ResourceInfo::id)
        .Field("icon", &ResourceInfo::icon)
        .Field("highlightedIcon", &ResourceInfo::highlightedIcon)
        .Field("pickupPrefab", &ResourceInfo::pickupPrefab);
    // The order of the list counts: FindById returns the first match, and InventoryResourceCarrier
    // goes through its packs in this order.
    RegisterAsset<ResourceInfoDatabase>("ResourceInfoDatabase")
        .Field("resourceInfos", &ResourceInfoDatabase::resourceInfos);
    // Only the text is a setting. The bytes and the resolved flag are filled by Resolve on first
    // use.
    RegisterComponent<GuidComponent>("GuidComponent").Field("guid", &GuidComponent::guid);
    // Abstract and without fields of its own. The two providers below name it as their base, and
    // ResourceManager's idProvider can refer to either of them.
    RegisterComponent<IDProvider>("IDProvider");
    RegisterComponent<IDProvider_String>("IDProvider_String").Inherit<IDProvider>().Field("id", &IDProvider_String::id);
    // Its id is the component's formatted text, so a key made from it stays the same only as long
    // as that object's identifier does.
    RegisterComponent<IDProvider_GUIDComponent>("IDProvider_GUIDComponent")
        .Inherit<IDProvider>()
        .Field("guidComponent", &IDProvider_GUIDComponent::guidComponent);
    // With save on, the database is needed as well: stored ids turn back into kinds only through
    // it. The provider's id tells this manager's key from those of others.
    RegisterComponent<ResourceManager>("ResourceManager")
        .Field("save", &ResourceManager::save)
        .Field("idProvider", &ResourceManager::idProvider)
        .Field("resourceInfoDatabase", &ResourceManager::resourceInfoDatabase);
    // The database decides which items appear as packs. Without it the pack list stays empty,
    // while adding, removing and counting still reach the inventory.
    RegisterComponent<InventoryResourceCarrier>("InventoryResourceCarrier")
        .Field("resourceInfoDatabase", &InventoryResourceCarrier::resourceInfoDatabase)
        .Field("movesCarriedCount", &InventoryResourceCarrier::movesCarriedCount);
    RegisterComponent<ActionTrigger>("ActionTrigger")
        .Field("onTriggerEnter", &ActionTrigger::onTriggerEnter)
        .Field("onTriggerStay", &ActionTrigger::onTriggerStay)
        .Field("onTriggerExit", &ActionTrigger::onTriggerExit);

    // FlyingObject and FlyingObjectUI are both registered under PooledMonobehaviour, neither under
    // the other. That is why duration, flyCurve and scaleCurve are listed for each, and a change
    // to one list does not reach the other.
    RegisterComponent<FlyingObject>("FlyingObject")
        .Inherit<PooledMonobehaviour>()
        .Field("duration", &FlyingObject::duration)
        .Field("flyCurve", &FlyingObject::flyCurve)
        .Field("scaleCurve", &FlyingObject::scaleCurve)
        .Field("heightCurve", &FlyingObject::heightCurve)
        .Field("heightOffsetAngleRange", &FlyingObject::heightOffsetAngleRange)
        .Field("heightMultiplier", &FlyingObject::heightMultiplier);
    RegisterComponent<FlyingObjectUI>("FlyingObjectUI")
        .Inherit<PooledMonobehaviour>()
        .Field("duration", &FlyingObjectUI::duration)
        .Field("flyCurve", &FlyingObjectUI::flyCurve)
        .Field("scaleCurve", &FlyingObjectUI::scaleCurve);
    // Adds just the icon; its duration and curves are the ones named for FlyingObjectUI.
    RegisterComponent<FlyingResource>("FlyingResource").Inherit<FlyingObjectUI>().Field("icon", &FlyingResource::icon);

    // The animator is not a field here because Awake replaces it with the one found on the same
    // object. count and displayedCount are running state, and count has to begin at -1 for the
    // first Set to stay without animation.
    RegisterComponent<ResourceDisplayer>("ResourceDisplayer")
        .Field("icon", &ResourceDisplayer::icon)
        .Field("countText", &ResourceDisplayer::countText)
        .Field("animateDuration", &ResourceDisplayer::animateDuration);
    // One letter apart from the type above, which is a single entry; this one has its own
    // settings, among them a prefab for entries.
    RegisterComponent<ResourcesDisplayer>("ResourcesDisplayer")
        .Field("target", &ResourcesDisplayer::target)
        .Field("alwaysShow", &ResourcesDisplayer::alwaysShow)
        .Field("resourceDisplayerPrefab", &ResourcesDisplayer::resourceDisplayerPrefab)
        .Field("flyingResourcePrefab", &ResourcesDisplayer::flyingResourcePrefab)
        .Field("maxCount", &ResourcesDisplayer::maxCount)
        .Field("scaleCurve", &ResourcesDisplayer::scaleCurve)
        .Field("scaleDuration", &ResourcesDisplayer::scaleDuration);

    // The only type here that registers methods as well as fields. Those two strings name
    // functions, so anything that refers to them by name depends on the spelling staying as it is.
    RegisterComponent<Unlockable>("Unlockable")
        .Field("requiredResource", &Unlockable::requiredResource)
        .Field("flyingObjectPrefab", &Unlockable::flyingObjectPrefab)
        .Field("price", &Unlockable::price)
        .Field("priceRatioPerPayment", &Unlockable::priceRatioPerPayment)
        .Field("timeBetweenPayments", &Unlockable::timeBetweenPayments)
        .Field("lockedGroup", &Unlockable::lockedGroup)
        .Field("requiredResourceIcon", &Unlockable::requiredResourceIcon)
        .Field("requiredCountText", &Unlockable::requiredCountText)
        .Field("unlockedGroup", &Unlockable::unlockedGroup)
        .Field("idProvider", &Unlockable::idProvider)
        .Field("requiredLevel", &Unlockable::requiredLevel)
        .Field("paidVibration", &Unlockable::paidVibration)
        .Method("OnUnlockTrigger", &Unlockable::OnUnlockTrigger)
        .Method("InvokeUnlocked", &Unlockable::InvokeUnlocked);

    // Inherits from PooledMonobehaviour like the flying objects, which is named as a base here but
    // not registered in this function.
    RegisterComponent<HealthIndicator>("HealthIndicator")
        .Inherit<PooledMonobehaviour>()
        .Field("fillImage", &HealthIndicator::fillImage)
        .Field("fillImage_delayed", &HealthIndicator::fillImage_delayed)
        .Field("delay", &HealthIndicator::delay)
        .Field("duration", &HealthIndicator::duration)
        .Field("decreaseIndicator", &HealthIndicator::decreaseIndicator)
        .Field("decreaseIndicatorAnimator", &HealthIndicator::decreaseIndicatorAnimator);
    RegisterComponent<HealthIndicatorTarget>("HealthIndicatorTarget")
        .Field("worldPosOffset", &HealthIndicatorTarget::worldPosOffset);
    RegisterComponent<HealthIndicatorManager>("HealthIndicatorManager")
        .Field("screenBoundOffset", &HealthIndicatorManager::screenBoundOffset)
        .Field("reservedIndicators", &HealthIndicatorManager::reservedIndicators)
        .Field("healthIndicatorPrefab", &HealthIndicatorManager::healthIndicatorPrefab);
    RegisterComponent<HealthBarOnLoss>("HealthBarOnLoss").Field("showTime", &HealthBarOnLoss::showTime);
    RegisterComponent<LevelProgress_Circle>("LevelProgress_Circle")
        .Field("isTestNum", &LevelProgress_Circle::isTestNum)
        .Field("testLevel", &LevelProgress_Circle::testLevel)
        .Field("fillImage", &LevelProgress_Circle::fillImage)
        .Field("num1_text", &LevelProgress_Circle::num1_text)
        .Field("num2_text", &LevelProgress_Circle::num2_text)
        .Field("defaultColor", &LevelProgress_Circle::defaultColor)
        .Field("moveSpeed", &LevelProgress_Circle::moveSpeed);
}

}  // namespace furrow
