#pragma once
// Switches an object off while the main camera is farther away than `threshold`, and on again
// within it. With `targetRenderer` set, only that renderer is switched: the object keeps its
// colliders and obstacles (trees, rocks), only its drawing stops.
#include "engine/render/RendererComponent.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {

class ObjectCuller : public Component {
public:
    // Editor values.
    Ref<GameObject> targetObject;
    Ref<RendererComponent> targetRenderer;
    float threshold = 40.0f;

    Ref<Transform> camera;
    float thresholdSquared = 0.0f;

    void Awake() override;
    void Start() override { SetThreshold(threshold); }
    void Update() override;

    void SetThreshold(float value) {
        threshold = value;
        thresholdSquared = value * value;
    }
    // Whether the target is shown now.
    bool IsShown() const;
};

}  // namespace furrow
