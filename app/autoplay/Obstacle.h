#pragma once
// Solid things on the ground as a player sees them from above: convex outlines in the ground
// plane, as (x, z) pairs.
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace furrow::autoplay {

using Outline = std::vector<Vector2>;

struct Obstacle {
    std::string name;
    Outline outline;  // convex, counter-clockwise in (x, z)

    friend bool operator==(const Obstacle&, const Obstacle&) = default;
};

// The convex hull of points, counter-clockwise, without repeated or collinear points.
Outline ConvexHull(std::vector<Vector2> points);
// The outline grown by `margin` on every side (corners stay sharp, so it covers the rounded
// grown shape).
Outline Grown(const Outline& outline, float margin);
// Strictly inside (points on the edge are outside).
bool Inside(const Outline& outline, Vector2 point);
// Whether the segment a-b passes through the outline's inside; touching an edge or a corner
// does not count.
bool Crosses(const Outline& outline, Vector2 a, Vector2 b);
// A polygon of `sides` corners around a circle that it contains.
Outline AroundCircle(Vector2 centre, float radius, int sides = 8);

}  // namespace furrow::autoplay
