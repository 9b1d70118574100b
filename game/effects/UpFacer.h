#pragma once
// Keeps its object upright: its up follows the up of `space`, or the world's without one.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace furrow {

class UpFacer : public Component {
public:
    Ref<Transform> space;
    bool hasSpace = false;

    void Awake() override { hasSpace = static_cast<bool>(space); }
    void LateUpdate() override;
};

}  // namespace furrow
