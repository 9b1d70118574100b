/*
 * Shows the look at its home position and hides it by tweening it to localPosOnDisable, switching
 * the object off when the tween ends, or at once if there is no tweener. disableInvoked is set
 * when hiding begins and cleared by OnEnable.
 */
#include "game/farming/PlantGraphics_Unseeded.h"

#include "engine/scene/Transform.h"
#include "game/splash/Tweener_Vector3.h"

namespace furrow {

void PlantGraphics_Unseeded::Enable() {
    // Off and on again, so the reset in OnEnable runs even when already shown.
    gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

void PlantGraphics_Unseeded::OnEnable() {
    disableInvoked = false;
    transform()->SetLocalPosition(Vector3(0.0f));
}

void PlantGraphics_Unseeded::Disable() {
    // The flag keeps a repeated call during the slide from starting a second tween.
    if (!gameObject()->ActiveSelf() || disableInvoked) return;
    disableInvoked = true;
    Tweener_Vector3* tweener =
        tweener_Vector3Prefab ? Tweener_Vector3::Create(tweener_Vector3Prefab.Get()) : nullptr;
    if (!tweener) {
        gameObject()->SetActive(false);
        return;
    }
    // The tween may outlast this object, so both callbacks test a Ref first.
    Ref<PlantGraphics_Unseeded> self = this;
    tweener->Tween(TweenValueHelper<Vector3>(
        transform()->LocalPosition(), localPosOnDisable, onDiableAcationTime, false, {},
        [self](Vector3 p) {
            if (self) self->transform()->SetLocalPosition(p);
        },
        [self] {
            if (self) self->gameObject()->SetActive(false);
        }));
}

}  // namespace furrow
