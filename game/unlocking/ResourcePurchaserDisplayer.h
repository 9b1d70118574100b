#pragma once
// Lists what a purchaser buys and pays: one line from the template per purchase info, in the
// purchaser's order, made before the first frame. Lines are laid out in columns, filled row by
// row from the top left of the displayer.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/unlocking/PurchaseInfoDisplayer.h"
#include "game/unlocking/ResourcePurchaser.h"

namespace furrow {

class ResourcePurchaserDisplayer : public Component {
public:
    void Start() override;

    // Editor values.
    Ref<ResourcePurchaser> resourcePurchaser;
    Ref<PurchaseInfoDisplayer> purchaseInfoDisplayerPrefab;
    int columns = 1;
    // Canvas units from one line's place to the next one's (x: next column, y: next row).
    Vector2 lineStep{0.0f, -40.0f};
};

}  // namespace furrow
