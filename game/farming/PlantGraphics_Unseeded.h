#pragma once
// The bare-ground look: it slides away when the plant is seeded instead of vanishing.
#include "engine/math/Math.h"
#include "game/farming/PlantGraphics.h"

namespace furrow {

class Tweener_Vector3;

class PlantGraphics_Unseeded : public PlantGraphics {
public:
    Vector3 localPosOnDisable{0.0f};
    float onDiableAcationTime = 0.2f;
    Ref<Tweener_Vector3> tweener_Vector3Prefab;
    bool disableInvoked = false;

    void Enable() override;
    void Disable() override;
    void OnEnable() override;
};

}  // namespace furrow
