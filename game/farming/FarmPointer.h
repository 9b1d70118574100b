#pragma once
// Sits on the object carrying a farm's trigger volume, so a trigger contact leads to the farm.
#include "engine/scene/Component.h"

namespace furrow {

class Farm;

class FarmPointer : public Component {
public:
    Ref<Farm> farm;

    Farm* GetFarm() const { return farm.Get(); }
};

}  // namespace furrow
