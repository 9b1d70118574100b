#pragma once
// Scrolls the "_MainTex" of the line renderer on the same object, on that line's own material.
#include "engine/math/Math.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace furrow {

class MaterialTiling : public Component {
public:
    // Editor values.
    Vector2 Speed{0.0f};

    Ref<LineRenderer> Line;
    Material* TargetMat = nullptr;  // owned by the line renderer
    Vector2 Current{0.0f};

    void Awake() override;
    void Update() override;
};

}  // namespace furrow
