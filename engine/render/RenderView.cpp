#include "engine/render/RenderView.h"

namespace furrow {

Frustum::Frustum(const Matrix4& m) : everything_(false) {
    // Rows of the matrix combine into the six clip planes (inside: dot(plane, p) >= 0).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    planes_ = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
               row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool Frustum::Intersects(const Bounds& b) const {
    if (everything_) return true;
    for (const Vector4& p : planes_) {
        Vector3 n(p);
        float reach =
            std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (Dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace furrow
