#pragma once
// The station that buys produce: its value is the purchaser that does the buying.
#include "game/stations/Station_Base.h"
#include "game/unlocking/ResourcePurchaser.h"

namespace furrow {

class SellStation : public Station_Base<ResourcePurchaser> {
public:
    ResourcePurchaser* Value() const override { return _value.Get(); }
};

}  // namespace furrow
