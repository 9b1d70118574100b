/*
 * Draws one run's random values in a constructor, then uses them to blend a start and an end at a
 * given t. Both end points are shifted or turned by their fixed offsets first, then mixed by the
 * eased progress, and the wobble goes on last. The blends are const and draw nothing themselves,
 * so one helper serves every step of a run.
 */
#include "game/splash/SplashHelper.h"

#include "game/splash/SplashCamera.h"
#include "game/splash/SplashData.h"
#include "game/splash/SplashData2D.h"

namespace furrow {

namespace {
// Made once: copies share its keys.
const Curve& Straight() {
    static const Curve straight = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return straight;
}
}  // namespace

// lerpCurve_ is declared before the offset curves, so it is already built when they copy it. The
// multipliers stay 0, so the wobble is zero whatever those curves hold.
SplashHelper::SplashHelper()
    : lerpCurve_(Straight()),
      xOffsetCurve_(lerpCurve_),
      yOffsetCurve_(lerpCurve_),
      zOffsetCurve_(lerpCurve_) {}

SplashHelper::SplashHelper(const SplashData& data) {
    // One statement per draw: the order is part of what a seeded run reproduces.
    lerpCurve_ = data.GetLerpCurve();
    const WorldSpaceDynamicOffsetData& wobble = data.LerpOffsetValues();
    xOffsetValue_ = wobble.XAxis.GetMultiplier();
    xOffsetCurve_ = wobble.XAxis.GetCurve();
    yOffsetValue_ = wobble.YAxis.GetMultiplier();
    yOffsetCurve_ = wobble.YAxis.GetCurve();
    zOffsetValue_ = wobble.ZAxis.GetMultiplier();
    zOffsetCurve_ = wobble.ZAxis.GetCurve();
    startValueOffset_ = data.StartOffset().GetOffset();
    endValueOffset_ = data.EndOffset().GetOffset();
}

Vector3 SplashHelper::GetLerpOffset(float t) const {
    // Takes the raw t, not the eased progress, so the easing does not change the wobble's timing.
    return {xOffsetValue_ * xOffsetCurve_.Evaluate(t), yOffsetValue_ * yOffsetCurve_.Evaluate(t),
            zOffsetValue_ * zOffsetCurve_.Evaluate(t)};
}

float SplashHelper::Progress(float t) const {
    return Clamp01(lerpCurve_.Evaluate(t));
}

Vector3 SplashHelper::Blend(const Vector3& start, const Vector3& end, float t) const {
    const Vector3 s = start + startValueOffset_;
    const Vector3 e = end + endValueOffset_;
    // With x from 0 to 10, offsets 1 and 2, progress 0.5 and wobble 0.3: s = 1, e = 12, result 1 +
    // 5.5 + 0.3 = 6.8. The blend ends on e only if the wobble is zero there.
    return s + (e - s) * Progress(t) + GetLerpOffset(t);
}

Quaternion SplashHelper::Blend(const Quaternion& start, const Quaternion& end, float t) const {
    // Quaternion products do not commute: the offset has to stay on the right.
    const Quaternion qs = start * FromEuler(startValueOffset_);
    const Quaternion qe = end * FromEuler(endValueOffset_);
    return Lerp(qs, qe, Progress(t)) * FromEuler(GetLerpOffset(t));
}

Vector2 SplashHelper::BlendOnCanvas(const SplashCamera& startCamera, const Vector3& start,
                                    const SplashCamera& endCamera, const Vector3& end,
                                    const Vector3& canvasSize, float t) const {
    // The offsets are added before the conversion, in the end points' own space; the wobble is
    // added after it, in canvas units.
    const Vector2 s = startCamera.PositionConverter(start + startValueOffset_, canvasSize);
    const Vector2 e = endCamera.PositionConverter(end + endValueOffset_, canvasSize);
    const Vector3 o = GetLerpOffset(t);
    return s + (e - s) * Progress(t) + Vector2(o.x, o.y);
}

Vector2 SplashHelper::BlendOnCanvas(const SplashData2D* data, const Vector3& start,
                                    const Vector3& end, const Vector3& canvasSize, float t) const {
    const SplashCamera none;
    return BlendOnCanvas(data ? data->StartPosConverterCamera() : none, start,
                         data ? data->EndPosConverterCamera() : none, end, canvasSize, t);
}

}  // namespace furrow
