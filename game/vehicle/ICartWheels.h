#pragma once
// What a mover needs of a towed cart train on its object: rolling every cart's wheels as
// TireManager::Roll does.
#include "engine/math/Math.h"

namespace furrow {

class ICartWheels {
public:
    virtual ~ICartWheels() = default;
    virtual void RollCartsTires(float speed, const Vector3& forward, const Vector3& direction,
                                const Vector3& up) = 0;
};

}  // namespace furrow
