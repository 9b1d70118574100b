#pragma once
// A procedural low-poly shape, by name with its parameters, as content writes it:
// {"type": "Cylinder", "radius": 0.5, "height": 1, "segments": 12}. Every shape is centred on
// the origin; round shapes stand along +y; a plane lies in y = 0 facing up; a quad lies in
// z = 0 facing -z (towards a camera looking along +z).
#include <compare>

#include "engine/math/Math.h"

namespace furrow {

template <class S>
class StructFields;

enum class PrimitiveType { None, Box, Cylinder, Cone, Sphere, Capsule, Plane, Quad, Ring, Torus };

struct PrimitiveShape {
    PrimitiveType type = PrimitiveType::Box;
    Vector3 size{1.0f};        // box; plane (x, z); quad (x, y)
    float radius = 0.5f;       // round shapes; ring and torus: the outer / centre-line radius
    float height = 1.0f;       // cylinder, cone, capsule (end to end), ring
    float innerRadius = 0.3f;  // ring
    float tubeRadius = 0.1f;   // torus
    float arc = 360.0f;        // ring and torus sector, degrees, swept from +z towards +x
    int segments = 12;         // around the y axis
    int rings = 6;             // sphere and capsule, pole to pole

    static void Describe(StructFields<PrimitiveShape>& f);
    // Content of any struct that embeds a shape (model parts) reuses the same field names.
    template <class S>
    static void DescribeInto(StructFields<S>& f);

    friend bool operator==(const PrimitiveShape&, const PrimitiveShape&) = default;
};

template <class S>
void PrimitiveShape::DescribeInto(StructFields<S>& f) {
    f.template Field<PrimitiveType>("type", &S::type);
    f.template Field<Vector3>("size", &S::size);
    f.template Field<float>("radius", &S::radius);
    f.template Field<float>("height", &S::height);
    f.template Field<float>("innerRadius", &S::innerRadius);
    f.template Field<float>("tubeRadius", &S::tubeRadius);
    f.template Field<float>("arc", &S::arc);
    f.template Field<int>("segments", &S::segments);
    f.template Field<int>("rings", &S::rings);
}

}  // namespace furrow
