#pragma once
// A focus point with its own framing: the camera uses these properties while it looks here.
#include "engine/scene/Component.h"
#include "game/vehicle/ICameraTarget.h"

namespace furrow {

class CameraTarget : public Component, public ICameraTarget {
public:
    bool HasCustomProperties() const override { return true; }
    const CameraFollow::Properties& Properties() const override { return properties; }

    CameraFollow::Properties properties;
};

}  // namespace furrow
