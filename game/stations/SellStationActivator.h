#pragma once
// Serves every inventory that stays on the sell station: after the activation time it buys a
// growing bundle every timeBetweenPurchases (over the purchase count) until the seller has
// nothing left the station buys. The purchase count is shared by all sellers and starts again
// from 0 when the last one leaves or runs out.
#include "engine/math/Curve.h"
#include "engine/scene/LayerMask.h"
#include "game/produce/IInventory.h"
#include "game/stations/StationActivator_Base.h"
#include "game/unlocking/ResourcePurchaser.h"

namespace furrow {

class SellStationActivator : public StationActivator_Base<Ref<Tamarind::Inventory::IInventory>> {
public:
    using Seller = Ref<Tamarind::Inventory::IInventory>;
    using StationActivator_Base<Seller>::StationAction;

    void Start() override;
    void OnEnterTrigger(Collider* other) override;
    void OnExitTrigger(Collider* other) override;
    Routine StationAction(Seller seller) override;

    // The inventory on the collider's attached body, when the collider's layer is in the mask;
    // none for anything else.
    static Tamarind::Inventory::IInventory* FindVisitor(Collider* other, LayerMask mask);
    // Whether the visitor is still there to be served: gone or put away, it is not.
    static bool IsPresent(const Seller& seller);

    // Editor values.
    LayerMask layer;
    Curve timeBetweenPurchases;

    Ref<ResourcePurchaser> resourcePurchaser;

private:
    // Forgets sellers that are gone or put away: their exit can no longer be recognised.
    void ForgetAbsentSellers();
};

}  // namespace furrow
