/*
 * Scales a target transform along a curve, using a tweener made for each bounce. The tweener's
 * callbacks read the target afresh at each step and clear the stored tweener at the end.
 */
#include "game/ui/UIDisplayerBouncer.h"

#include "engine/scene/GameObject.h"

namespace furrow {

bool UIDisplayerBouncer::IsBouncing() const {
    const Tweener_Float* running = tweener_FloatObject.Get();
    return running && running->gameObject()->ActiveSelf();
}

void UIDisplayerBouncer::PlayBounceAnima(Transform* newTarget) {
    // Stored before the early return, because that is how a running bounce picks up the new
    // target.
    target = newTarget;
    if (IsBouncing()) return;
    Tweener_Float* tweener =
        tweener_FloatPrefab ? Tweener_Float::Create(tweener_FloatPrefab.Get()) : nullptr;
    if (!tweener) return;
    tweener_FloatObject = tweener;
    // The callbacks hold references, not raw pointers, since either object may be gone when they
    // run.
    const Ref<UIDisplayerBouncer> self(this);
    const Ref<Tweener_Float> own(tweener);
    tweener->Tween(TweenValueHelper<float>(
        1.0f, 1.0f, bounceTime, false, bounceCurve,
        [self, own](float v) {
            UIDisplayerBouncer* bouncer = self.Get();
            Tweener_Float* running = own.Get();
            if (!bouncer || !running || !running->Values()) return;
            // The tween runs from 1 to 1, so the offset curve makes the bounce: a curve value of
            // 0.5 with a peak of 0.25 adds 0.125 to the scale.
            const float s = bouncer->bounceOffsetCurve.Evaluate(running->Values()->t) *
                                bouncer->bounceOffsetPeak +
                            v;
            if (Transform* t = bouncer->target.Get()) t->SetLocalScale(Vector3(s));
        },
        [self, own] {
            UIDisplayerBouncer* bouncer = self.Get();
            if (bouncer && bouncer->tweener_FloatObject.Get() == own.Get())
                bouncer->tweener_FloatObject = nullptr;
        }));
}

}  // namespace furrow
