#pragma once
// Puts a transform at a random local position, rotation and scale within editor ranges.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace furrow {

class TransformRandomizer : public Component {
public:
    // Editor values.
    Ref<Transform> target;
    bool randomizeOnStart = false;
    bool position = false;
    Vector3 minPosition{0.0f}, maxPosition{0.0f};
    bool eulerAngles = false;
    Vector3 minEulerAngles{0.0f}, maxEulerAngles{0.0f};
    bool scale = false;
    Vector3 minScale{1.0f}, maxScale{1.0f};

    void Start() override;
    void Randomize();
};

}  // namespace furrow
