#pragma once
#include "engine/scene/Component.h"

namespace furrow {

// One look of a plant; subclasses decide how it appears and goes.
class PlantGraphics : public Component {
public:
    void SetActive(bool active);
    virtual void Enable();
    virtual void Disable();
};

}  // namespace furrow
