#pragma once
// The player's train: hung at the vehicle's hitch points, and the follow camera zooms out as
// it grows (and back in as it shrinks).
#include "engine/math/Curve.h"
#include "game/produce/CartManager.h"

namespace furrow {

class Tweener_Float;

class PlayerCartManager : public CartManager {
public:
    static constexpr float kZoomTime = 0.5f;

    // Editor values.
    Ref<Tweener_Float> tweener_FloatPrefab;
    Curve zoomCurve;
    Curve cartZoomDiff;  // the camera's zoom by number of carts

    void AddCart() override;
    void RemoveCart() override;

    Tweener_Float* ZoomTween() const { return tweener_FloatObject.Get(); }

private:
    void UpdateZoom();

    Ref<Tweener_Float> tweener_FloatObject;
    uint64_t zoomGeneration_ = 0;  // tells this manager's tween from a later user of the tweener
};

}  // namespace furrow
