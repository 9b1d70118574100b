#pragma once
// Keeps its object turning at a set rate about the axes of a space.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace furrow {

class ObjectSpinner : public Component {
public:
    void Update() override;

    Vector3 Rotation() const { return rotation; }
    void SetRotation(const Vector3& value) { rotation = value; }
    bool UseUnscaledTime() const { return useUnscaledTime; }
    void SetUseUnscaledTime(bool value) { useUnscaledTime = value; }
    furrow::Space GetSpace() const { return space; }
    void SetSpace(furrow::Space value) { space = value; }

    Vector3 rotation{0.0f};  // degrees per second about each axis
    bool useUnscaledTime = false;
    furrow::Space space = furrow::Space::Self;
};

}  // namespace furrow
