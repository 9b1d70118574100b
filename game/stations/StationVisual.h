#pragma once
// Shows a station's progress as a ring-shaped fill bar. The activator attaches the virtual
// operations to the station's callbacks, so subclasses react by overriding them.
#include <cstdint>

#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/splash/Tweener_Float.h"

namespace furrow {

class StationVisual : public Component {
public:
    Image* FillBar() const { return fillBar.Get(); }

    void Start() override;
    virtual void OnStart(float value);
    virtual void OnEnterStation(float value);
    // Fills the ring from 0 to 1 over `value` seconds.
    virtual void StartFillBar(float value);
    virtual void OnStayStation(float value);
    // Drains the ring from where it is to 0 in half a second.
    virtual void OnExitStation();
    virtual void AfterActivation();

    void FillRing(float value);
    void OnRingFilled();

    // Editor values.
    Ref<Image> fillBar;
    Curve filCurve;
    Ref<Tweener_Float> tweener_FloatPrefab;

    // The running fill tween, or none.
    Ref<Tweener_Float> tweener;

private:
    void TweenRing(float from, float to, float seconds);
    void CancelRingTween();

    // Tells the kept tween from an older one still running: only the kept one's end clears
    // tweener, so that leaving always cancels the fill that is actually running.
    uint64_t tweenGeneration_ = 0;
};

}  // namespace furrow
