#pragma once
// The random values of one run of a splash, drawn once from its data when the run starts, and
// the blends the game's lerpers make with them.
#include "engine/math/Curve.h"
#include "engine/math/Math.h"

namespace furrow {

class SplashData2D;

class SplashCamera;
class SplashData;

class SplashHelper {
public:
    // A straight blend: linear curve, no offsets, no wobble.
    SplashHelper();
    // Draws, in this order: the curve; for x, y, then z the wobble's amplitude and curve; the
    // start offset; the end offset.
    explicit SplashHelper(const SplashData& data);

    const Curve& LerpCurve() const { return lerpCurve_; }
    float xOffsetValue() const { return xOffsetValue_; }
    float yOffsetValue() const { return yOffsetValue_; }
    float zOffsetValue() const { return zOffsetValue_; }
    const Curve& xOffsetCurve() const { return xOffsetCurve_; }
    const Curve& yOffsetCurve() const { return yOffsetCurve_; }
    const Curve& zOffsetCurve() const { return zOffsetCurve_; }
    Vector3 StartValueOffset() const { return startValueOffset_; }
    Vector3 EndValueOffset() const { return endValueOffset_; }

    // The wobble at t.
    Vector3 GetLerpOffset(float t) const;
    // The eased progress, limited to [0, 1]; the wobble is not, so only it can overshoot.
    float Progress(float t) const;
    // Between the offset end points by the eased progress, plus the wobble.
    Vector3 Blend(const Vector3& start, const Vector3& end, float t) const;
    // Between the rotations turned by the offset angles (degrees), then turned by the wobble.
    Quaternion Blend(const Quaternion& start, const Quaternion& end, float t) const;
    // Between the offset end points, each seen through its camera, in canvas units around
    // the canvas centre, plus the wobble's x and y.
    Vector2 BlendOnCanvas(const SplashCamera& startCamera, const Vector3& start,
                          const SplashCamera& endCamera, const Vector3& end,
                          const Vector3& canvasSize, float t) const;
    // The same through the data's converter cameras, read now: users may set them on the
    // shared data at run time. No data means the default cameras.
    Vector2 BlendOnCanvas(const SplashData2D* data, const Vector3& start, const Vector3& end,
                          const Vector3& canvasSize, float t) const;

private:
    Curve lerpCurve_;
    float xOffsetValue_ = 0.0f;
    Curve xOffsetCurve_;
    float yOffsetValue_ = 0.0f;
    Curve yOffsetCurve_;
    float zOffsetValue_ = 0.0f;
    Curve zOffsetCurve_;
    Vector3 startValueOffset_{0.0f};
    Vector3 endValueOffset_{0.0f};
};

}  // namespace furrow
