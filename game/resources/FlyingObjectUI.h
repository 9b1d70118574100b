#pragma once
// A pooled UI element that flies once across the screen between two viewport points (its
// rectangle's anchors follow the point), then reports arrival and goes back to its pool. It
// flies under the object tagged "UICanvas", drawn over everything else there.
#include <functional>

#include "engine/math/Curve.h"
#include "engine/render/Camera.h"
#include "engine/time/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class FlyingObjectUI : public PooledMonobehaviour {
public:
    // From a world point (seen through the main camera) to a viewport point.
    template <class T>
    static T* Create(T* prefab, const Vector3& worldStart, const Vector2& targetViewport,
                     std::function<void()> onTargetReached) {
        return dynamic_cast<T*>(CreateUI(prefab, worldStart, targetViewport, std::move(onTargetReached)));
    }

    void ObjectInitiated() override;
    bool Flying() const { return flying_; }

    // Editor values.
    float duration = 0.5f;
    Curve flyCurve = Curve::Linear(0, 0, 1, 1);
    Curve scaleCurve = Curve::Constant(1);

    Ref<RectTransform> rectTransform;
    Ref<Camera> camera;
    std::function<void()> onTargetReached;

protected:
    static FlyingObjectUI* CreateUI(FlyingObjectUI* prefab, const Vector3& worldStart,
                                    const Vector2& targetViewport, std::function<void()> onTargetReached);

private:
    Routine Fly(Vector2 from, Vector2 to);
    bool flying_ = false;
};

}  // namespace furrow
