/*
 * Registers the tweeners and the colour property lerper with the content system. The four tweeners
 * go through one template because they expose the same field and methods; the lerper has its own
 * set and is registered separately.
 */
#include "game/splash/TweenTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/CoreKitTypes.h"
#include "game/splash/MaterialPropertyLerper_Color.h"
#include "game/splash/Tweener_Color.h"
#include "game/splash/Tweener_Float.h"
#include "game/splash/Tweener_Quaternioin.h"
#include "game/splash/Tweener_Vector3.h"

namespace furrow {
namespace {

// C has to offer isTweenAllowed, StartTween and Cancell, which the tweeners get from the Tweener
// base.
template <class C>
void RegisterTweener(const char* name) {
    // The chained call needs the template keyword because its type depends on C; without it the <
    // would be parsed as less-than.
    RegisterComponent<C>(name)
        .template Inherit<PooledMonobehaviour>()
        .Field("isTweenAllowed", &C::isTweenAllowed)
        .Method("StartTween", &C::StartTween)
        .Method("Cancell", &C::Cancell);
}

}  // namespace

void RegisterTweenTypes() {
    static bool done = false;
    // A second call stops here, before any name is registered again.
    if (done) return;
    done = true;
    RegisterCoreKitTypes();  // the pooled base
    RegisterTweener<Tweener_Float>("Tweener_Float");
    RegisterTweener<Tweener_Color>("Tweener_Color");
    RegisterTweener<Tweener_Vector3>("Tweener_Vector3");
    RegisterTweener<Tweener_Quaternioin>("Tweener_Quaternioin");
    RegisterComponent<MaterialPropertyLerper_Color>("MaterialPropertyLerper_Color")
        .Field("myRenderer", &MaterialPropertyLerper_Color::myRenderer)
        .Field("lerpTime", &MaterialPropertyLerper_Color::lerpTime)
        .Field("lerpCurve", &MaterialPropertyLerper_Color::lerpCurve)
        .Field("start", &MaterialPropertyLerper_Color::start)
        .Field("end", &MaterialPropertyLerper_Color::end)
        .Field("tweener_ColorPrefab", &MaterialPropertyLerper_Color::tweener_ColorPrefab)
        .Method("StartLerp", &MaterialPropertyLerper_Color::StartLerp);
}

}  // namespace furrow
