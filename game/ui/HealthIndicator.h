#pragma once
// A pooled health bar over a world object: the bar itself and a lagging bar behind it that
// shows a recent loss, following it after a short real-time delay. A loss also moves a marker
// to where the health fell to and plays its animation.
#include "engine/animation/Animator.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PooledMonobehaviour.h"
#include "game/ui/HealthIndicatorTarget.h"

namespace furrow {


class HealthIndicator : public PooledMonobehaviour {
public:
    void Awake() override;

    void SetFill(float fillAmount, bool animate);
    void Activate(bool value);
    bool Active() const;

    RectTransform* MyRectTransform() const { return myRectTransform_.Get(); }
    // The target it now serves; set by the manager when it hands the indicator out.
    HealthIndicatorTarget* Owner() const { return owner_.Get(); }
    void SetOwner(HealthIndicatorTarget* owner) { owner_ = owner; }

    // Editor values.
    Ref<Image> fillImage;
    Ref<Image> fillImage_delayed;
    float delay = 0.3f;     // real seconds before the lagging bar follows
    float duration = 0.2f;  // smoothing time of the lagging bar
    Ref<RectTransform> decreaseIndicator;
    Ref<Animator> decreaseIndicatorAnimator;

    Coroutine DelayedFillCoroutine;

private:
    Routine DelayedFill();
    Ref<RectTransform> myRectTransform_;
    Ref<HealthIndicatorTarget> owner_;
};

}  // namespace furrow
