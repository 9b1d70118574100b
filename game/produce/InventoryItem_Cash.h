#pragma once
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Cash : public ScriptableInventoryItem {
public:
    // Coin sizes when paying: from x at the start of a visit towards y, shaped by the curve
    // over the seconds spent paying.
    Vector2 payingMoneyValueRange{1.0f, 1.0f};
    Curve payingCashValueCurve;
};

}  // namespace furrow
