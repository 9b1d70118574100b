/*
 * Turns shape descriptions into flat-shaded triangles appended to mesh_. AddShape() picks a
 * generator, which works in the shape's local space and hands corners with a rough outward
 * direction to Quad() or Triangle(). Triangle() is the one place that writes to the mesh: it
 * settles the winding, applies placement_ and color_, and computes the normal. Generators can
 * therefore list corners in either winding. The bounds are not updated here, so
 * Mesh::MarkChanged() must follow, as in Mesh::Build().
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace furrow {
namespace {

// Angle 0 lies on +z and a quarter turn on +x.
Vector3 OnCircle(float radius, float angle, float y) {
    return {radius * std::sin(angle), y, radius * std::cos(angle)};
}
Vector3 Radial(float angle) {
    return {std::sin(angle), 0.0f, std::cos(angle)};
}
// The direction of increasing angle, used to face the cut ends of partial rings and tori.
Vector3 Tangent(float angle) {
    return {std::cos(angle), 0.0f, -std::sin(angle)};
}

// Scales the full-circle segment count to the arc, rounding up: 10 segments over 90 degrees is
// 2.5, so 3. The small subtraction stops an exact 4 that rounding nudged upwards from becoming 5.
int ArcSegments(const PrimitiveShape& s, float arc) {
    int n = static_cast<int>(
        std::ceil(static_cast<float>(std::max(3, s.segments)) * arc / (2 * kPi) - 1e-4f));
    return std::max(1, n);
}

float ArcRadians(const PrimitiveShape& s) {
    return std::clamp(s.arc, 0.0f, 360.0f) * kPi / 180.0f;
}

}  // namespace

void MeshBuilder::Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& outward, Vector2 uva,
                           Vector2 uvb, Vector2 uvc) {
    Vector3 n = Cross(b - a, c - a);
    if (SqrMagnitude(n) < 1e-14f) return;  // collapsed at a pole or a zero-sized part
    // The outward direction only has to lie on the correct side of the face. The texture
    // coordinates swap along with their corners. This test runs before the placement because
    // outward is in local space.
    if (Dot(n, outward) < 0.0f) {
        std::swap(b, c);
        std::swap(uvb, uvc);
    }
    a = Vector3(placement_ * Vector4(a, 1.0f));
    b = Vector3(placement_ * Vector4(b, 1.0f));
    c = Vector3(placement_ * Vector4(c, 1.0f));
    // Recomputed from the placed corners, since a non-uniform scale tilts faces and the local
    // normal would no longer be perpendicular.
    n = Cross(b - a, c - a);
    // A mirroring placement turns the face inside out; put it the right way round again.
    if (glm::determinant(Matrix4(placement_)) < 0.0f) {
        std::swap(b, c);
        std::swap(uvb, uvc);
        n = -n;
    }
    float len = Magnitude(n);
    if (len < 1e-12f) return;
    n /= len;
    // Indices continue from the vertices already present, so several shapes can go into one mesh.
    auto base = static_cast<uint32_t>(mesh_.vertices.size());
    mesh_.vertices.push_back({a, n, uva, color_});
    mesh_.vertices.push_back({b, n, uvb, color_});
    mesh_.vertices.push_back({c, n, uvc, color_});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

// Corners go round the edge from the texture's bottom left: a, b along the bottom, then c, d along
// the top. Both triangles share the diagonal from a to c.
void MeshBuilder::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                       const Vector3& outward) {
    Triangle(a, b, c, outward, {0, 1}, {1, 1}, {1, 0});
    Triangle(a, c, d, outward, {0, 1}, {1, 0}, {0, 0});
}

void MeshBuilder::AddShape(const PrimitiveShape& s) {
    switch (s.type) {
        case PrimitiveType::None:
            return;
        case PrimitiveType::Box:
            Box(s.size);
            return;
        case PrimitiveType::Cylinder:
        case PrimitiveType::Cone:
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
            Lathe(s);
            return;
        case PrimitiveType::Plane: {
            float x = s.size.x * 0.5f, z = s.size.z * 0.5f;
            Quad({-x, 0, -z}, {x, 0, -z}, {x, 0, z}, {-x, 0, z}, {0, 1, 0});
            return;
        }
        case PrimitiveType::Quad: {
            float x = s.size.x * 0.5f, y = s.size.y * 0.5f;
            Quad({-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}, {0, 0, -1});
            return;
        }
        case PrimitiveType::Ring:
            RingSector(s);
            return;
        case PrimitiveType::Torus:
            TorusSector(s);
            return;
    }
}

void MeshBuilder::Box(const Vector3& size) {
    const Vector3 h = size * 0.5f;
    // For axis 0 and sign 1, the normal is +x, u is half the y size, v is half the z size, and the
    // face centre is at half the x size.
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            Vector3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign;
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            Vector3 c = n * h[axis];
            Quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// Spins a profile of rows, listed from top to bottom, around the y axis. Each pair of neighbouring
// rows becomes a band of quads, and flat caps are added where the profile ends with an open disc.
void MeshBuilder::Lathe(const PrimitiveShape& s) {
    struct Row {
        float radius, y;
    };
    std::vector<Row> rows;
    const float r = std::max(0.0f, s.radius), h = std::max(0.0f, s.height) * 0.5f;
    bool topCap = false, bottomCap = false;
    switch (s.type) {
        case PrimitiveType::Cylinder:
            rows = {{r, h}, {r, -h}};
            topCap = bottomCap = true;
            break;
        case PrimitiveType::Cone:
            rows = {{0.0f, h}, {r, -h}};
            bottomCap = true;
            break;
        case PrimitiveType::Sphere: {
            int n = std::max(2, s.rings);
            for (int j = 0; j <= n; ++j) {
                float phi = kPi * static_cast<float>(j) / static_cast<float>(n);
                rows.push_back({r * std::sin(phi), r * std::cos(phi)});
            }
            break;
        }
        default: {  // capsule: two half spheres pulled apart by the straight part
            int half = std::max(1, s.rings / 2);
            // Height is the full length including the round ends: height 2 and radius 0.5 give h =
            // 1 and straight = 0.5, so the top is at 0.5 + 0.5 = 1. Below twice the radius this is
            // 0 and the capsule becomes a sphere.
            float straight = std::max(0.0f, h - r);
            for (int j = 0; j <= half; ++j) {
                float phi = 0.5f * kPi * static_cast<float>(j) / static_cast<float>(half);
                rows.push_back({r * std::sin(phi), r * std::cos(phi) + straight});
            }
            // The lower half starts at the equator again. That second equator row, shifted down,
            // forms the straight wall together with the last upper row.
            for (int j = 0; j <= half; ++j) {
                float phi =
                    0.5f * kPi + 0.5f * kPi * static_cast<float>(j) / static_cast<float>(half);
                rows.push_back({r * std::sin(phi), r * std::cos(phi) - straight});
            }
            break;
        }
    }
    const int n = std::max(3, s.segments);
    const float step = 2 * kPi / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        Vector3 out = Radial((a0 + a1) * 0.5f);
        for (size_t k = 0; k + 1 < rows.size(); ++k) {
            const Row& top = rows[k];
            const Row& bottom = rows[k + 1];
            // With no straight part, the capsule's two equator rows coincide and there is no band
            // to draw.
            if (top.y == bottom.y && top.radius == bottom.radius) continue;
            Quad(OnCircle(bottom.radius, a0, bottom.y), OnCircle(bottom.radius, a1, bottom.y),
                 OnCircle(top.radius, a1, top.y), OnCircle(top.radius, a0, top.y), out);
        }
        if (topCap)
            Triangle({0, rows.front().y, 0}, OnCircle(rows.front().radius, a0, rows.front().y),
                     OnCircle(rows.front().radius, a1, rows.front().y), {0, 1, 0});
        if (bottomCap)
            Triangle({0, rows.back().y, 0}, OnCircle(rows.back().radius, a0, rows.back().y),
                     OnCircle(rows.back().radius, a1, rows.back().y), {0, -1, 0});
    }
}

void MeshBuilder::RingSector(const PrimitiveShape& s) {
    const float arc = ArcRadians(s);
    if (arc <= 0.0f) return;
    // The inner radius cannot exceed the outer one; at 0 the ring becomes a solid disc or wedge,
    // and its inner wall collapses and is dropped in Triangle().
    const float ro = std::max(0.0f, s.radius), ri = std::clamp(s.innerRadius, 0.0f, ro);
    const float h = std::max(0.0f, s.height) * 0.5f;
    const int n = ArcSegments(s, arc);
    for (int i = 0; i < n; ++i) {
        float a0 = arc * static_cast<float>(i) / static_cast<float>(n);
        float a1 = arc * static_cast<float>(i + 1) / static_cast<float>(n);
        Vector3 out = Radial((a0 + a1) * 0.5f);
        for (float y : {h, -h})
            Quad(OnCircle(ri, a0, y), OnCircle(ro, a0, y), OnCircle(ro, a1, y), OnCircle(ri, a1, y),
                 {0, y >= 0 ? 1.0f : -1.0f, 0});
        Quad(OnCircle(ro, a0, -h), OnCircle(ro, a1, -h), OnCircle(ro, a1, h), OnCircle(ro, a0, h),
             out);
        Quad(OnCircle(ri, a0, -h), OnCircle(ri, a1, -h), OnCircle(ri, a1, h), OnCircle(ri, a0, h),
             -out);
    }
    // A full circle closes on itself. Anything shorter needs a wall at both ends, the first facing
    // back against the sweep and the last facing forwards.
    if (arc < 2 * kPi - 1e-4f) {
        for (float a : {0.0f, arc})
            Quad(OnCircle(ri, a, -h), OnCircle(ro, a, -h), OnCircle(ro, a, h), OnCircle(ri, a, h),
                 a == 0.0f ? -Tangent(a) : Tangent(a));
    }
}

// Sweeps a tube circle of m sides around the ring in n steps. theta runs around the ring, psi
// around the tube, with psi = 0 on the outer side.
void MeshBuilder::TorusSector(const PrimitiveShape& s) {
    const float arc = ArcRadians(s);
    if (arc <= 0.0f) return;
    const float R = std::max(0.0f, s.radius), t = std::max(0.0f, s.tubeRadius);
    const int n = ArcSegments(s, arc);
    const int m = std::max(3, s.rings);
    auto point = [&](float theta, float psi) {
        return OnCircle(R + t * std::cos(psi), theta, t * std::sin(psi));
    };
    for (int i = 0; i < n; ++i) {
        float a0 = arc * static_cast<float>(i) / static_cast<float>(n);
        float a1 = arc * static_cast<float>(i + 1) / static_cast<float>(n);
        Vector3 centre = OnCircle(R, (a0 + a1) * 0.5f, 0.0f);
        for (int k = 0; k < m; ++k) {
            float p0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(m);
            float p1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(m);
            Vector3 a = point(a0, p0), b = point(a1, p0), c = point(a1, p1), d = point(a0, p1);
            // Outward runs from the tube's centre to the middle of the quad; a direction from the
            // ring's centre would be wrong on the inner side of the tube.
            Quad(a, b, c, d, (a + b + c + d) * 0.25f - centre);
        }
    }
    if (arc < 2 * kPi - 1e-4f) {
        for (float a : {0.0f, arc}) {
            Vector3 out = a == 0.0f ? -Tangent(a) : Tangent(a);
            for (int k = 0; k < m; ++k) {
                float p0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(m);
                float p1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(m);
                // Closes the cut tube with a fan around its centre.
                Triangle(OnCircle(R, a, 0.0f), point(a, p0), point(a, p1), out);
            }
        }
    }
}

}  // namespace furrow
