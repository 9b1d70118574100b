#include "game/vehicle/VehicleTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/vehicle/DragInput.h"

namespace furrow {

void RegisterVehicleTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterComponent<DragInput>("DragInput").Field("radiusMultiplier", &DragInput::radiusMultiplier);
    RegisterAsset<DragInputProvider>("DragInputProvider").Field("prefab", &DragInputProvider::prefab);
}

}  // namespace furrow
