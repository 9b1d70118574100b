/*
 * Runs a colour fade through a tweener: StartLerp hands it the values and two callbacks, each step
 * returns through OnLerp to the property block, and OnLErpEnd reports the finish. The reference to
 * the running tweener doubles as the busy flag.
 */
#include "game/splash/MaterialPropertyLerper_Color.h"

#include "game/splash/Tweener_Color.h"

namespace furrow {

void MaterialPropertyLerper_Color::OnEnable() {
    WriteProperty(kColorProperty, start);
}

void MaterialPropertyLerper_Color::OnDisable() {
    if (tweener_ColorObject) tweener_ColorObject->Cancell();
    tweener_ColorObject = nullptr;
    OnLerpEnds.Clear();
}

void MaterialPropertyLerper_Color::StartLerp() {
    if (tweener_ColorObject) return;
    Ref<MaterialPropertyLerper_Color> self(this);
    tweener_ColorObject = Tweener_Color::Create(tweener_ColorPrefab.Get())
                              ->Tween(TweenValueHelper<Color>(
                                  start, end, lerpTime, false, lerpCurve,
                                  [self](Color value) {
                                      if (self) self->OnLerp(value);
                                  },
                                  [self] {
                                      if (self) self->OnLErpEnd();
                                  }));
}

void MaterialPropertyLerper_Color::OnLerp(Color value) {
    WriteProperty(kColorProperty, value);
}

void MaterialPropertyLerper_Color::OnLErpEnd() {
    // Cleared before the listeners run, so that one of them can call StartLerp again at once;
    // otherwise that call would return early.
    tweener_ColorObject = nullptr;
    OnLerpEnds.Invoke();
}

}  // namespace furrow
