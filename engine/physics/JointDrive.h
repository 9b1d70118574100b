#pragma once
// A spring-damper pulling a joint's angular axes toward their rest pose. A spring and damper
// of 0 leave the axes free. maximumForce caps the drive's torque.
#include "engine/math/Numbers.h"

namespace furrow {

template <class S>
class StructFields;

struct JointDrive {
    float positionSpring = 0.0f;
    float positionDamper = 0.0f;
    float maximumForce = kMaxFloat;

    static void Describe(StructFields<JointDrive>& fields);
    friend bool operator==(const JointDrive&, const JointDrive&) = default;
};

}  // namespace furrow
