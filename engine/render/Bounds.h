#pragma once
// An axis-aligned box: centre and half-size.
#include "engine/math/Math.h"

namespace furrow {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vector3& min, const Vector3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    // The box around this one after a transform (all eight corners).
    Bounds Transformed(const Matrix4& m) const;
};

}  // namespace furrow
