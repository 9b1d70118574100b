#pragma once
#include "game/farming/GridBasedSpawnerBase.h"
#include "game/farming/Plant.h"

namespace furrow {

// A patch's plants; the grid appears in a diagonal wave from the minPos corner.
class PlantSpawner : public GridBasedSpawnerBase<Plant> {
public:
    float delay = 0.05f;  // per grid step

    Plant* Spawn(int x, int y, int z, Plant* prefab, const Vector3& position) override;
};

}  // namespace furrow
