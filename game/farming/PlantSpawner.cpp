/*
 * Gives each plant made by the base grid spawner its prefab's rotation and a delay that grows with
 * its grid coordinates.
 */
#include "game/farming/PlantSpawner.h"

namespace furrow {

Plant* PlantSpawner::Spawn(int x, int y, int z, Plant* prefab, const Vector3& position) {
    Plant* plant = GridBasedSpawnerBase<Plant>::Spawn(x, y, z, prefab, position);
    if (!plant) return nullptr;
    plant->transform()->SetRotation(prefab->transform()->Rotation());
    // With delay at 0.05, cell (2, 0, 3) gets 0.05 * 5 = 0.25.
    plant->DelayAppearance(delay * static_cast<float>(x + y + z));
    return plant;
}

}  // namespace furrow
