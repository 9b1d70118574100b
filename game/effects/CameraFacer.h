#pragma once
// Keeps its object looking the way the main camera looks, so signs read square-on.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace furrow {

class CameraFacer : public Component {
public:
    Ref<Camera> camera;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace furrow
