/*
 * Registers the pickup classes and their collector by name with their editable fields, each
 * derived pickup after its base, and installs the dropper used by farms.
 */
#include "game/produce/PickupTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/produce/FarmPickupDropper.h"
#include "game/produce/Pickup.h"
#include "game/produce/PickupGraphics.h"
#include "game/produce/PickupManager.h"
#include "game/produce/PlantResourcePickUp.h"
#include "game/produce/ResourcePickup.h"

namespace furrow {

void RegisterPickupTypes() {
    // Stands ahead of the guard, so it runs on every call, while the registrations below run only
    // on the first.
    FarmPickupDropper::Install();
    static bool done = false;
    if (done) return;
    done = true;

    RegisterComponent<PickupGraphics>("PickupGraphics").Inherit<PooledMonobehaviour>();
    // Only the editor values are bound; state such as the radius and the absorbing flag is set at
    // run time by Initial and the flights.
    RegisterComponent<Pickup>("Pickup")
        .Inherit<PooledMonobehaviour>()
        .Field("myAnimation", &Pickup::myAnimation)
        .Field("triggerCollider", &Pickup::triggerCollider)
        .Field("absorbableThreshold", &Pickup::absorbableThreshold)
        .Field("timeout", &Pickup::timeout)
        .Field("hasTimeout", &Pickup::hasTimeout)
        .Field("graphics", &Pickup::graphics)
        .Field("splashPosData", &Pickup::splashPosData)
        .Field("splashRotData", &Pickup::splashRotData)
        .Field("absorbSplashPosData", &Pickup::absorbSplashPosData)
        .Field("absorbSplashRotData", &Pickup::absorbSplashRotData)
        .Field("absorbSplashScaleData", &Pickup::absorbSplashScaleData);
    RegisterComponent<ResourcePickup>("ResourcePickup")
        .Inherit<Pickup>()
        .Field("inventoryItem", &ResourcePickup::inventoryItem)
        .Field("value", &ResourcePickup::value);
    RegisterComponent<PlantResourcePickUp>("PlantResourcePickUp").Inherit<ResourcePickup>();
    // The inventory is not a field: Awake finds it on the collector's own object.
    RegisterComponent<PickupManager>("PickupManager")
        .Field("pickupAbsorbDuration", &PickupManager::pickupAbsorbDuration)
        .Field("pickupSound", &PickupManager::pickupSound)
        .Field("onTriggerEnterListener", &PickupManager::onTriggerEnterListener);
}

}  // namespace furrow
