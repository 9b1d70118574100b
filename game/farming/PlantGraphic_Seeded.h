#pragma once
#include "game/farming/PlantGraphics.h"

namespace furrow {

class Scaler;

// A growth stage that grows in from nothing whenever it is shown.
class PlantGraphic_Seeded : public PlantGraphics {
public:
    Ref<Scaler> scaler;

    void OnEnable() override;
};

}  // namespace furrow
