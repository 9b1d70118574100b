#pragma once
// What a renderer component needs to know about the camera it is being collected for: where
// the eye is (ribbons and billboards face it) and which volumes are worth drawing into.
#include <array>
#include <cstdint>

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

namespace furrow {

class Frustum {
public:
    Frustum() = default;
    // From a GL-style view-projection matrix (clip z in [-w, w]).
    explicit Frustum(const Matrix4& viewProjection);
    bool Intersects(const Bounds& b) const;

private:
    std::array<Vector4, 6> planes_{};
    bool everything_ = true;
};

struct RenderView {
    Vector3 eye{0.0f};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 up{0.0f, 1.0f, 0.0f};
    uint32_t cullingMask = 0xFFFFFFFFu;
    Frustum frustum;
    bool shadows = false;
    Frustum shadowVolume;
};

}  // namespace furrow
