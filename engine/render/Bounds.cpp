/*
 * Tests, grows and transforms boxes kept as centre and half-size.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace furrow {

bool Bounds::Contains(const Vector3& p) const {
    Vector3 d = glm::abs(p - center);
    // Points exactly on a face count as inside.
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p));
}

Bounds Bounds::Transformed(const Matrix4& m) const {
    // The absolute linear part maps half-sizes exactly (Arvo's method).
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    Vector3 e(0.0f);
    // A quarter turn about z swaps two half-sizes: (2, 1, 3) becomes (1, 2, 3).
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return {c, e};
}

}  // namespace furrow
