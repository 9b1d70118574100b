#pragma once
// A box between two corner transforms that tells whether points lie inside it and draws free
// random points in it (away from obstacles where it can).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"

namespace furrow::Velmont {

class Bounds : public Component {
public:
    static constexpr int kMaxDraws = 50;

    // Editor values.
    Ref<Transform> minPos;
    Ref<Transform> maxPos;
    LayerMask obstacleLayerMask = LayerMask::Everything();

    Vector3 MinPos() const { return minPos ? minPos->Position() : Vector3(0.0f); }
    Vector3 MaxPos() const { return maxPos ? maxPos->Position() : Vector3(0.0f); }

    // Padding shrinks the box on every side.
    bool IsWithinBounds(const Vector3& position, float padding) const;
    bool IsWithinBounds2D(const Vector3& position, float padding) const;
    // After kMaxDraws draws that all touch an obstacle, the last one is returned anyway.
    Vector3 GetRandomPos() const;
};

}  // namespace furrow::Velmont
