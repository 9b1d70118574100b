/*
 * Registers the station components by name, tying each field's string to a member pointer. The
 * purchase types are registered first, then each base ahead of the components that inherit from
 * it. Members that are worked out while the game runs are not listed as fields. The strings are
 * independent of the C++ names, so renaming a member does not change the registered name.
 */
#include "game/stations/StationTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/stations/SellStation.h"
#include "game/stations/SellStationActivator.h"
#include "game/stations/StationActivator_Base.h"
#include "game/stations/StationScreenAnchor.h"
#include "game/stations/StationVisual.h"
#include "game/stations/StationVisual_Standard.h"
#include "game/stations/StationVisual_Unlockable.h"
#include "game/stations/Station_Base.h"
#include "game/unlocking/PurchaseTypes.h"

namespace furrow {

void RegisterStationTypes() {
    static bool done = false;
    if (done) return;
    // Set before any registration, so a call that comes back here while the purchase types are
    // being registered returns at once instead of registering everything twice.
    done = true;
    RegisterPurchaseTypes();

    RegisterComponent<Station_Base<>>("Station_Base")
        .Field("activationTime", &Station_Base<>::activationTime);
    // The untyped base has no value, so the field is registered on the concrete station.
    RegisterComponent<SellStation>("SellStation")
        .Inherit<Station_Base<>>()
        .Field("_value", &SellStation::_value);

    RegisterComponent<StationActivator_Base<>>("StationActivator_Base")
        .Field("simpleTrigger", &StationActivator_Base<>::simpleTrigger)
        .Field("station", &StationActivator_Base<>::station)
        .Field("stationVisual", &StationActivator_Base<>::stationVisual);
    RegisterComponent<SellStationActivator>("SellStationActivator")
        .Inherit<StationActivator_Base<>>()
        .Field("layer", &SellStationActivator::layer)
        .Field("timeBetweenPurchases", &SellStationActivator::timeBetweenPurchases);

    // The running tween is left out because the visual sets and clears it itself.
    RegisterComponent<StationVisual>("StationVisual")
        .Field("fillBar", &StationVisual::fillBar)
        .Field("filCurve", &StationVisual::filCurve)
        .Field("tweener_FloatPrefab", &StationVisual::tweener_FloatPrefab);
    RegisterComponent<StationVisual_Standard>("StationVisual_Standard")
        .Inherit<StationVisual>()
        .Field("shockWaveParticle", &StationVisual_Standard::shockWaveParticle)
        .Field("activeEffect", &StationVisual_Standard::activeEffect)
        .Field("lightEffect", &StationVisual_Standard::lightEffect);
    // Price, unlock level and the unlocked flag are not fields here: OnStart and SetUnlockValues
    // supply them at run time. CheckAvaiability is registered as a method, so it can also be found
    // by name.
    RegisterComponent<StationVisual_Unlockable>("StationVisual_Unlockable")
        .Inherit<StationVisual>()
        .Field("priceStuff", &StationVisual_Unlockable::priceStuff)
        .Field("lockSign", &StationVisual_Unlockable::lockSign)
        .Field("priceTag", &StationVisual_Unlockable::priceTag)
        .Method("CheckAvaiability", &StationVisual_Unlockable::CheckAvaiability);

    RegisterComponent<StationScreenAnchor>("StationScreenAnchor")
        .Field("target", &StationScreenAnchor::target)
        .Field("offset", &StationScreenAnchor::offset)
        .Field("groundRadius", &StationScreenAnchor::groundRadius);
}

}  // namespace furrow
