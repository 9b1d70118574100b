#pragma once
// Sits on a plant's collider so that a physics query leads back to the plant.
#include "engine/scene/Component.h"

namespace furrow {

class Plant;

class PlantPointer : public Component {
public:
    Ref<Plant> plant;

    Plant* GetPlant() const { return plant.Get(); }
};

}  // namespace furrow
