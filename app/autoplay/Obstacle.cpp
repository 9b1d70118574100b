/*
 * Plane geometry for convex outlines: building them from points or circles, growing them, and
 * testing points and segments against them. Grown and Inside rely on the counter-clockwise order
 * that ConvexHull and AroundCircle produce. Corners must not repeat, because a zero-length edge
 * makes both tests answer false. Outlines with fewer than three corners have no inside, so the
 * tests answer false for them too.
 */
#include "app/autoplay/Obstacle.h"

#include <algorithm>
#include <cmath>

namespace furrow::autoplay {

namespace {

// Positive when b lies to the left of the line from o to a: o (0, 0), a (1, 0), b (0, 1) gives 1.
float Cross2(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Outward normal of the edge from a to b of a counter-clockwise outline.
Vector2 OutwardNormal(Vector2 a, Vector2 b) {
    const Vector2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 0 ? Vector2(d.y / len, -d.x / len) : Vector2(0.0f);
}

}  // namespace

Outline ConvexHull(std::vector<Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    Outline hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain, right to left; `lower` stops it from popping the finished lower chain. It
    // ends on the first point again, which the resize drops.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross2(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

Outline Grown(const Outline& outline, float margin) {
    const size_t n = outline.size();
    if (n < 3) {
        // A point or a stick: grow its bounding square.
        std::vector<Vector2> corners;
        for (Vector2 p : outline)
            for (Vector2 d : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
                corners.push_back(p + d * margin);
        return ConvexHull(corners);
    }
    Outline grown(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = outline[(i + n - 1) % n], here = outline[i], next = outline[(i + 1) % n];
        const Vector2 n1 = OutwardNormal(prev, here), n2 = OutwardNormal(here, next);
        Vector2 bisector = n1 + n2;
        const float len = std::sqrt(Dot(bisector, bisector));
        bisector = len > 1e-6f ? bisector / len : n1;
        // Both edges move out by exactly `margin`.
        const float along = std::max(Dot(bisector, n1), 0.2f);
        // For a square corner with normals (1, 0) and (0, 1), `along` is about 0.707, so a margin
        // of 1 moves the corner by (1, 1). The floor of 0.2 limits a sharp corner's shift to five
        // margins.
        grown[i] = here + bisector * (margin / along);
    }
    return grown;
}

bool Inside(const Outline& outline, Vector2 point) {
    if (outline.size() < 3) return false;
    for (size_t i = 0; i < outline.size(); ++i)
        if (Cross2(outline[i], outline[(i + 1) % outline.size()], point) <= 1e-5f) return false;
    return true;
}

bool Crosses(const Outline& outline, Vector2 a, Vector2 b) {
    if (outline.size() < 3) return false;
    // Separating axes: the outline's edge normals and the segment's normal. A gap (or mere
    // contact) along any of them keeps the segment outside.
    const float eps = 1e-4f;
    auto separated = [&](Vector2 axis) {
        float lo = Dot(outline[0], axis), hi = lo;
        for (Vector2 p : outline) {
            lo = std::min(lo, Dot(p, axis));
            hi = std::max(hi, Dot(p, axis));
        }
        const float sa = Dot(a, axis), sb = Dot(b, axis);
        // The tolerance lets a segment running along an edge count as outside despite rounding.
        return std::max(sa, sb) <= lo + eps || std::min(sa, sb) >= hi - eps;
    };
    for (size_t i = 0; i < outline.size(); ++i)
        if (separated(OutwardNormal(outline[i], outline[(i + 1) % outline.size()]))) return false;
    const Vector2 d = b - a;
    // A zero-length segment has no normal of its own, so the edge axes alone decide.
    if (d.x != 0 || d.y != 0) {
        const float len = std::sqrt(Dot(d, d));
        if (separated(Vector2(-d.y / len, d.x / len))) return false;
    }
    return true;
}

Outline AroundCircle(Vector2 centre, float radius, int sides) {
    const float pi = 3.14159265f;
    // Corners sit beyond the radius so that the middle of each side touches the circle: with 8
    // sides, at about 1.082 times the radius.
    const float corner = radius / std::cos(pi / static_cast<float>(sides));
    Outline out;
    for (int i = 0; i < sides; ++i) {
        const float a = 2.0f * pi * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        out.push_back(centre + Vector2(std::cos(a), std::sin(a)) * corner);
    }
    return out;
}

}  // namespace furrow::autoplay
