#pragma once
// Curve and projection helpers: Bézier points, smooth handles through a list of points, and
// world or screen points mapped into a UI rectangle centred on its middle.
#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

// One point of a smooth curve with its handles: back handle, point, forward handle.
struct BezierClass {
    BezierClass() = default;
    BezierClass(const Vector3& back, const Vector3& point, const Vector3& forward)
        : points{back, point, forward} {}
    std::array<Vector3, 3> points{Vector3(0.0f), Vector3(0.0f), Vector3(0.0f)};
};

class GeometricFormula : public Component {
public:
    // How far handles reach, as a share of the distance to the neighbouring point.
    const float handlerPerc = 0.3f;

    // t is clamped to [0, 1].
    static Vector3 BezierFromula(const Vector3& p0, const Vector3& p1, const Vector3& p2, float t);
    static Vector3 BezierFromula(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                 const Vector3& p3, float t);
    // Fewer than two points give no records.
    std::vector<BezierClass> BezierList_MakeHandler(const std::vector<Vector3>& points) const;

    // The position in the main camera's view, relative to the middle of rect, in rect units.
    static Vector3 WorldToScreen(const Vector3& position, const RectTransform* rect);
    // A screen pixel position relative to the middle of a rectangle that covers the screen.
    static Vector3 ScreenToViewPort_anchorPosition(const RectTransform* fullScreenRect,
                                                   const Vector3& screenPos);
    // The same from the rectangle's and the screen's sizes.
    static Vector3 ScreenToViewPort_anchorPosition(const Vector2& rectSize,
                                                   const Vector2& screenSize,
                                                   const Vector3& screenPos);
};

}  // namespace furrow
