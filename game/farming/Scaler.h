#pragma once
// The growth pop: tweens the object's scale to a target.
#include "engine/math/Curve.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace furrow {

class Tweener_Vector3;

class Scaler : public Component {
public:
    Vector3 targetScale{1.0f};
    float duration = 0.2f;
    Curve easeCurve;
    Ref<Tweener_Vector3> tweener_Vector3Prefab;

    void Scale();
};

}  // namespace furrow
