/*
 * Evaluates quadratic and cubic Bézier curves by repeated interpolation, derives the handles that
 * join cubic pieces smoothly through a list of points, and turns world or screen positions into
 * offsets from a rectangle's middle. For the piece between two neighbouring records, the inner
 * control points are the first one's forward handle and the second one's back handle. Nothing is
 * stored between calls, and the handle maker reads just one member, the reach factor.
 */
#include "game/effects/GeometricFormula.h"

#include <algorithm>

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace furrow {

Vector3 GeometricFormula::BezierFromula(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                        float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

Vector3 GeometricFormula::BezierFromula(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                        const Vector3& p3, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A cubic is the blend of two quadratics over overlapping control points. For 0, 0, 1, 1 at t
    // = 0.5 they give 0.25 and 0.75, and the result is 0.5.
    return Lerp(BezierFromula(p0, p1, p2, t), BezierFromula(p1, p2, p3, t), t);
}

std::vector<BezierClass> GeometricFormula::BezierList_MakeHandler(
    const std::vector<Vector3>& points) const {
    std::vector<BezierClass> out;
    const size_t n = points.size();
    if (n < 2) return out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = points[i];
        // The ends mirror their only neighbour, so the curve leaves them straight.
        const Vector3 previous = i == 0 ? 2.0f * points[0] - points[1] : points[i - 1];
        const Vector3 next = i + 1 == n ? 2.0f * p - points[i - 1] : points[i + 1];
        const float e = Distance(previous, p);
        const float d = Distance(p, next);
        // Averaging unit directions keeps a long segment from outweighing a short one; the lengths
        // count only for the handles' reach.
        Vector3 tangent = (Normalized(p - previous) + Normalized(next - p)) * 0.5f;
        // At a hairpin the two directions cancel out, so there is no direction to normalise; the
        // zero tangent puts both handles on the point itself.
        tangent = Magnitude(tangent) > 1e-5f ? Normalized(tangent) : Vector3(0.0f);
        BezierClass record;
        record.points[1] = p;
        // For x = 0, 10, 30 the middle point gets handles at 10 - 3 = 7 and 10 + 6 = 16. The outer
        // handle of each end point stays at its default of zero, which is not a position on the
        // curve.
        if (i > 0) record.points[0] = p - e * tangent * handlerPerc;
        if (i + 1 < n) record.points[2] = p + d * tangent * handlerPerc;
        out.push_back(record);
    }
    return out;
}

Vector3 GeometricFormula::WorldToScreen(const Vector3& position, const RectTransform* rect) {
    const Camera* cam = Camera::Main();
    if (!cam || !rect) return Vector3(0.0f);
    const Vector3 v = cam->WorldToViewportPoint(position);
    const Vector2 size = rect->RectSize();
    // Viewport 0.5 lands on the middle: with a width of 800, v.x = 0.75 gives 600 - 400 = 200.
    // Depth is dropped.
    return {v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f, 0.0f};
}

Vector3 GeometricFormula::ScreenToViewPort_anchorPosition(const RectTransform* fullScreenRect,
                                                          const Vector3& screenPos) {
    if (!fullScreenRect) return screenPos;
    return ScreenToViewPort_anchorPosition(
        fullScreenRect->RectSize(),
        {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, screenPos);
}

Vector3 GeometricFormula::ScreenToViewPort_anchorPosition(const Vector2& rectSize,
                                                          const Vector2& screenSize,
                                                          const Vector3& screenPos) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return screenPos;
    // Each axis by its own ratio: a rectangle of another aspect than the screen stays right.
    return {screenPos.x * (rectSize.x / screenSize.x) - rectSize.x / 2.0f,
            screenPos.y * (rectSize.y / screenSize.y) - rectSize.y / 2.0f, screenPos.z};
}

}  // namespace furrow
