/*
 * Flies an object along a quadratic Bezier curve. Setup draws the middle point and the duration
 * once, while Update reads both ends again each time, so the curve follows transforms that move
 * during the flight. Update also sets the scale and hands the object back to its manager at the
 * end.
 */
#include "game/effects/SplashSolo.h"

#include "engine/base/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/effects/SplashManager.h"

namespace furrow {

void SplashSolo::Setup(SplashManager* manager, Transform* start, Transform* end) {
    splashManager = manager;
    point_start = start;
    point_end = end;
    time_start = Time::GameTime();
    point_mid =
        MidPoint(start ? start->Position() : Vector3(0.0f), end ? end->Position() : Vector3(0.0f));
    time_duration = Random::Range(durationRange.x, durationRange.y);
}

Vector3 SplashSolo::MidPoint(const Vector3& start, const Vector3& end) {
    const Vector3 d = end - start;
    // Ends closer than 1e-5 have no usable direction; the zero vector avoids a division by almost
    // nothing and removes the sideways push.
    const Vector3 n = Magnitude(d) > 1e-5f ? Normalized(d) : Vector3(0.0f);
    // Horizontal and at right angles to the flight: n = (1, 0, 0) gives (0, 0, 1). A vertical
    // flight gives zero, so it has no sideways push.
    const Vector3 c = Cross(n, Vector3(0.0f, 1.0f, 0.0f));
    log::Info("cross: " + FormatVector3(c));
    const float h = Random::Range(heightRange.x, heightRange.y);
    const float k = Random::Range(-crossAmount, crossAmount);
    // The rise is above the start, so arcs between raised points keep their shape.
    return {start.x + d.x / 2.0f + c.x * k, start.y + h + c.y * k, start.z + d.z / 2.0f + c.z * k};
}

void SplashSolo::Update() {
    const Transform* s = point_start.Get();
    const Transform* e = point_end.Get();
    // Losing either end cuts the flight short.
    if (!s || !e) {
        if (SplashManager* m = splashManager.Get()) m->Return(this);
        return;
    }
    // 0.15 s into a 0.3 s flight t is 0.5. A duration of zero gives 2, which ends the flight in
    // this same update.
    const float t = time_duration > 0.0f ? (Time::GameTime() - time_start) / time_duration : 2.0f;
    transform()->SetLocalScale(Vector3(1.0f) * scaleCurve.Evaluate(t));
    const float u = 1.0f - t;
    // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25.
    transform()->SetPosition(u * u * s->Position() + 2.0f * t * u * point_mid +
                             t * t * e->Position());
    if (t > 1.0f)
        if (SplashManager* m = splashManager.Get()) m->Return(this);
}

}  // namespace furrow
