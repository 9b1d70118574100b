/*
 * Tweens from whatever scale the object has at the call to targetScale, or jumps there when no
 * tweener prefab is set.
 */
#include "game/farming/Scaler.h"

#include "engine/scene/Transform.h"
#include "game/splash/Tweener_Vector3.h"

namespace furrow {

void Scaler::Scale() {
    if (!tweener_Vector3Prefab) {
        transform()->SetLocalScale(targetScale);
        return;
    }
    Tweener_Vector3* tweener = Tweener_Vector3::Create(tweener_Vector3Prefab.Get());
    if (!tweener) return;
    // The callback holds the transform, not this Scaler, and skips the write once the transform is
    // gone.
    Ref<Transform> target = transform();
    tweener->Tween(TweenValueHelper<Vector3>(transform()->LocalScale(), targetScale, duration,
                                             false, easeCurve, [target](Vector3 scale) {
                                                 if (target) target->SetLocalScale(scale);
                                             }));
}

}  // namespace furrow
