#pragma once
// Something the follow camera can be sent to that may frame itself its own way.
#include "game/vehicle/CameraFollow.h"

namespace furrow {

class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    virtual bool HasCustomProperties() const = 0;
    virtual const CameraFollow::Properties& Properties() const = 0;
};

}  // namespace furrow
