#pragma once
// Bounces a counter's number: one bounce at a time; a bounce asked for while one runs moves
// the rest of it to the new target.
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/splash/Tweener_Float.h"

namespace furrow {

class UIDisplayerBouncer : public Component {
public:
    void PlayBounceAnima(Transform* target);
    bool IsBouncing() const;

    // Editor values.
    Ref<Tweener_Float> tweener_FloatPrefab;
    Curve bounceCurve;
    Curve bounceOffsetCurve;
    float bounceOffsetPeak = 0.25f;
    float bounceTime = 0.25f;

    Ref<Tweener_Float> tweener_FloatObject;
    Ref<Transform> target;
};

}  // namespace furrow
