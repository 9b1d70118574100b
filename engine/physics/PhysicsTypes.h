#pragma once

namespace furrow {

// Registers Rigidbody, the colliders and ConfigurableJoint with the type registry, once.
void RegisterPhysicsTypes();

}  // namespace furrow
